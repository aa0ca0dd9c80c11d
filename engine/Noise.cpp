#include "engine/Effects.h"
#include "engine/RangeStages.h"
#include "engine/TiledSmoothing.h"
#include "engine/VectorKernels.h"

#include "model/Random.h"

#include <algorithm>
#include <limits>

namespace kalvitone {

namespace {

// kernels::noiseFactor at 64-bit width, saturated: mix and base may be any document's.
int32_t noiseFactor(int64_t r, int64_t mix, int64_t base)
{
    return saturate32(kernels::noiseFactor<int64_t>(r, mix, base));
}

// The noise factors are made, smoothed and multiplied in one stream, a tile at a time, with
// no buffer of the sound's length: the factors of each position are computed when the
// smoothing first needs them, in order, drawing from the generator exactly as filling the whole
// factor buffer first would. Only samples first..last-1 change; the factors around them are
// drawn from the generator state that the draws before them leave (randomJump from `start`,
// the state at the start of the sound), so ranges of one sound may be made apart.
template <typename Value>
void applyFactorStream(SampleBuffer& buffer, uint32_t start, size_t first, size_t last, int32_t passes,
                       int64_t mix, int64_t base, int64_t run, int64_t factorPeak,
                       smoothing::Interior<Value> interior)
{
    using smoothing::Held;
    const size_t n = buffer.size();
    // The first position the smoothing asks for lies in the hold of draw `drawn`.
    const int64_t asked = int64_t(first > size_t(passes) ? first - size_t(passes) : 0);
    const int64_t drawn = asked / run;
    uint32_t state = randomJump(start, uint64_t(drawn));
    int64_t nextDraw = drawn * run; // the position of the next new random value
    Value held = Held<Value>::in(0);
    // A new value every sample or every second one (noise rates 0 and 1), with a mix whose
    // products fit 32 bits: whole holds in a row take their draws eight at a time.
    const bool drawsInLanes = run <= 2 && mix > -(int64_t(1) << 17) && mix < (int64_t(1) << 17);
    int32_t draws[smoothing::TileLength];
    const auto source = [&](Value* out, size_t from, size_t to) {
        for (size_t i = from; i < to;) {
            if (drawsInLanes && int64_t(i) == nextDraw && i + size_t(run) <= to) {
                // As many whole holds as fit, from where a hold begins.
                const size_t count = std::min((to - i) / size_t(run), smoothing::TileLength);
                kernels::noiseFactors(state, static_cast<int32_t>(mix), static_cast<int32_t>(base), draws,
                                      count);
                Value* o = out + (i - from);
                if (run == 1) {
                    for (size_t k = 0; k < count; ++k)
                        o[k] = Held<Value>::in(draws[k]);
                } else {
                    for (size_t k = 0; k < count; ++k)
                        o[2 * k] = o[2 * k + 1] = Held<Value>::in(draws[k]);
                }
                held = Held<Value>::in(draws[count - 1]);
                i += count * size_t(run);
                nextDraw += int64_t(count) * run;
                continue;
            }
            // At the range's first position the hold may have begun before it.
            if (int64_t(i) >= nextDraw) {
                held = Held<Value>::in(noiseFactor(randomStep(state), mix, base));
                nextDraw += run;
            }
            const size_t end = static_cast<size_t>(std::min<int64_t>(int64_t(to), nextDraw));
            for (; i < end; ++i)
                out[i - from] = held;
        }
        // The three outermost factors at each end are 0, before any pass.
        for (size_t i = from; i < to && i < 3; ++i)
            out[i - from] = Held<Value>::in(0);
        for (size_t i = std::max(from, n > 3 ? n - 3 : 0); i < to; ++i)
            out[i - from] = Held<Value>::in(0);
    };

    // Each product fits 32 bits when the samples' peak times the factors' peak stays below 2^46.
    const bool plain =
        uint64_t(kernels::peakMagnitude(buffer.data() + first, last - first)) * uint64_t(factorPeak) <
        (uint64_t(1) << 46);
    int32_t factors[smoothing::TileLength];
    const auto sink = [&](size_t begin, size_t stop, const Value* finished) {
        for (size_t from = begin; from < stop; from += smoothing::TileLength) {
            const size_t count = std::min(stop - from, smoothing::TileLength);
            const Value* f = finished + (from - begin);
            std::transform(f, f + count, factors, Held<Value>::out);
            if (plain) {
                kernels::multiplyByFactors(buffer.data() + from, factors, count);
            } else {
                for (size_t k = 0; k < count; ++k)
                    buffer[from + k] = saturate32(scaleByLevel(buffer[from + k], factors[k]));
            }
        }
    };
    smoothing::smoothRange<Value>(n, static_cast<size_t>(passes), first, last, source, sink, interior);
}

// A new random value at samples 0, noiseRate + 1, 2 (noiseRate + 1), ...; a noiseRate of 0
// or below draws one for every sample, a huge one holds the first for the whole sound.
int64_t drawDistance(const SoundParameters& p) { return std::max<int64_t>(int64_t(p.noiseRate) + 1, 1); }

} // namespace

void applyNoise(SampleBuffer& buffer, const SoundParameters& sound, uint32_t& generator)
{
    applyNoiseRange(buffer, sound, generator, 0, buffer.size());
    generator = stateAfterNoise(sound, generator, buffer.size());
}

uint32_t stateAfterNoise(const SoundParameters& sound, uint32_t start, size_t n)
{
    if (!sound.noiseOn)
        return start;
    const int64_t run = drawDistance(sound);
    return randomJump(start, uint64_t((int64_t(n) + run - 1) / run));
}

void applyNoiseRange(SampleBuffer& buffer, const SoundParameters& sound, uint32_t start, size_t first,
                     size_t last)
{
    const SoundParameters& p = sound;
    if (!p.noiseOn)
        return;

    // The factors swing around base (noiseFactor).
    const int64_t mix = p.noiseMix;
    const int64_t base = 32768 - mix;
    const int64_t run = drawDistance(p);

    // The factors lie between those of the smallest and the largest random value (the formula
    // is monotonic in r), or are 0; the smoothing keeps them there.
    const int64_t fromLowest = noiseFactor(0, mix, base), fromHighest = noiseFactor(32767, mix, base);
    const int64_t lowest = std::min({fromLowest, fromHighest, int64_t(0)});
    const int64_t highest = std::max({fromLowest, fromHighest, int64_t(0)});
    const int64_t factorPeak = std::max(-lowest, highest);
    // Away from the ends, where no factor is 0, they span only the drawn ones.
    const int64_t drawnLowest = std::min(fromLowest, fromHighest),
                  drawnHighest = std::max(fromLowest, fromHighest);

    const size_t n = buffer.size();
    const int32_t passes = n < 3 ? 0 : std::clamp(p.noiseFilter, 0, MaxSmoothingPasses);
    smoothing::withWidthFor(lowest, highest, [&](auto held) {
        using Value = decltype(held);
        applyFactorStream<Value>(buffer, start, first, last, passes, mix, base, run, factorPeak,
                                 smoothing::interiorFor<Value>(drawnLowest, drawnHighest));
    });
}

} // namespace kalvitone
