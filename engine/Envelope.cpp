#include "engine/Effects.h"

namespace kalvitone {

void applyEnvelope(SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    if (!p.envelopeOn)
        return;

    // The curve spans the whole sound; its values pass through the level curve, so its lower
    // half is very quiet.
    const int32_t n = static_cast<int32_t>(buffer.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t g = levelCurve(p.envelopeTable.valueAt(i, n));
        buffer[i] = saturate32(scaleByLevel(buffer[i], g));
    }
}

} // namespace kalvitone
