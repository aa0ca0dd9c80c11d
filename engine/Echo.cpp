#include "engine/Effects.h"

#include <algorithm>

namespace kalvitone {

void applyEcho(SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    const int64_t n = static_cast<int64_t>(buffer.size());

    // A negative delay would put the echoes before the start of the sound: no echo then.
    const int64_t delay = int64_t(sampleRate()) * p.echoDelayMs / 1000;
    const int64_t count = std::min<int64_t>(p.echoCount, MaxEchoCount);
    if (delay < 0 || count <= 0)
        return;

    // Every echo is a copy of the faded dry sound, not of earlier echoes.
    SampleBuffer echoSource = buffer;
    fadeEdges(echoSource);

    const int64_t mix = p.echoMix;
    int64_t gain = mix;
    for (int64_t k = 1; k <= count; ++k) {
        const int64_t offset = k * delay;
        // Later echoes start later still, or (at gain 0) add nothing: none can change the sound.
        if (offset >= n || gain == 0)
            break;
        for (int64_t j = 0; j < n - offset; ++j)
            buffer[offset + j] = saturate32(buffer[offset + j] + scaleByLevel(echoSource[j], gain));
        gain = saturate32((mix * gain) >> 15);
    }
}

} // namespace kalvitone
