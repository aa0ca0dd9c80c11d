#include "engine/Effects.h"
#include "engine/RangeStages.h"
#include "engine/VectorKernels.h"

#include <algorithm>

namespace kalvitone {

void applyEnvelope(SampleBuffer& buffer, const SoundParameters& sound)
{
    applyEnvelopeRange(buffer, sound, 0, buffer.size());
}

void applyEnvelopeRange(SampleBuffer& buffer, const SoundParameters& sound, size_t first, size_t last)
{
    const SoundParameters& p = sound;
    if (!p.envelopeOn)
        return;

    // The curve spans the whole sound; its values pass through the level curve, so its lower
    // half is very quiet. The level is computed once per run of samples that share the curve's
    // value.
    const int32_t n = static_cast<int32_t>(buffer.size());
    const uint64_t peak = kernels::peakMagnitude(buffer.data() + first, last - first);
    int32_t i = static_cast<int32_t>(first);
    const int32_t stop = static_cast<int32_t>(last);
    while (i < stop) {
        const int32_t end = static_cast<int32_t>(std::min<int64_t>(stop, CurveTable::runEnd(i, n)));
        const int32_t g = levelCurve(p.envelopeTable.valueAt(i, n));
        const uint64_t magnitude = g < 0 ? 0 - uint64_t(int64_t(g)) : uint64_t(g);
        if (peak * magnitude < (uint64_t(1) << 46)) {
            // Every result fits 32 bits: no saturation needed.
            kernels::scaleByConstant(buffer.data() + i, static_cast<size_t>(end - i), g);
        } else {
            for (int32_t k = i; k < end; ++k)
                buffer[k] = saturate32(scaleByLevel(buffer[k], g));
        }
        i = end;
    }
}

} // namespace kalvitone
