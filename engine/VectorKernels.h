#pragma once
// The inner loops of the stages, written as plain loops over arrays so that the compiler turns
// them into vector code. Where engine/Cpu.h says so (KALVITONE_VECTOR_CLONES) each is built
// twice, for the baseline processor (SSE2) and for AVX2, and the loader picks the AVX2 build only
// where the processor has it; elsewhere there is one plain build. All builds give the same integers: the loops hold only integer arithmetic.
//
// Each kernel states the value range it relies on: the callers check the range first and take
// a plain 64-bit path where it does not hold, so that no kernel ever wraps.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kalvitone::kernels {

// One 1-2-1 pass from src into dst at k = begin .. end-1: (src[k-1] + 2 src[k] + src[k+1]) >> 2.
// REQUIRES: |src| < 2^29 for the 32-bit form (the sum of four fits 32 bits); begin >= 1.
void smoothPass(const int32_t* src, int32_t* dst, size_t begin, size_t end);
void smoothPass(const int64_t* src, int64_t* dst, size_t begin, size_t end);
// The same on unsigned 16-bit values, as two halving means: floor((floor((a + c) / 2) + b) / 2)
// equals floor((a + 2b + c) / 4), and no sum leaves 17 bits.
void smoothPass(const uint16_t* src, uint16_t* dst, size_t begin, size_t end);

// acc[i] += (values[i] * level) >> 15 with the product at 64-bit width.
// REQUIRES: every partial sum fits 32 bits (the caller bounds the whole tone sum).
void addScaled(int32_t* acc, const int32_t* values, size_t n, int32_t level);

// The same sum in 32-bit arithmetic: values[i] = hi * 2^15 + lo with 0 <= lo < 2^15 gives
// (values[i] * level) >> 15 = hi * level + ((lo * level) >> 15) exactly.
// REQUIRES: |level| < 2^16, |values[i] * level| < 2^45, and every partial sum fits 32 bits.
void addScaledNarrow(int32_t* acc, const int32_t* values, size_t n, int32_t level);

// The same with a 32-bit product. REQUIRES: |values[i] * level| < 2^31.
void addScaledSmall(int32_t* acc, const int32_t* values, size_t n, int32_t level);

// True when value * level fits 32 bits (|value * level| < 2^31) for every |value| <= peak.
inline bool scaledFits32(int32_t level, uint64_t peak)
{
    const uint64_t magnitude = level < 0 ? 0 - uint64_t(int64_t(level)) : uint64_t(level);
    return magnitude < (uint64_t(1) << 31) && peak * magnitude < (uint64_t(1) << 31);
}

// addScaled by the cheapest form that `peak` (at least every |values[i]|) allows.
inline void addScaledUpTo(int32_t* acc, const int32_t* values, size_t n, int32_t level, uint64_t peak)
{
    const uint64_t magnitude = level < 0 ? 0 - uint64_t(int64_t(level)) : uint64_t(level);
    if (scaledFits32(level, peak))
        addScaledSmall(acc, values, n, level);
    else if (magnitude < (uint64_t(1) << 16) && peak * magnitude < (uint64_t(1) << 45))
        addScaledNarrow(acc, values, n, level);
    else
        addScaled(acc, values, n, level);
}

// The Auto swing of the FM part h at triangle position p: swing = saturate32((range * p) >> 15),
// then saturate32(h + ((swing * h) >> 12)). Int is int64_t for any int32 h, range and p, or
// int32_t where the caller has bounded them so that no product leaves 32 bits (the clamps then
// never act and cost nothing).
template <typename Int>
inline Int swung(Int h, Int range, Int p)
{
    const auto saturated = [](Int v) { return std::clamp<Int>(v, INT32_MIN, INT32_MAX); };
    const Int swing = saturated((range * p) >> 15);
    return saturated(h + ((swing * h) >> 12));
}

// The FM advances of a stretch over which the Auto triangle does not turn:
// out[k] = swung(h, range, position + k * step) + minStep.
// REQUIRES: every position + k * step and k * step fits 32 bits.
void swungAdvances(int64_t* out, size_t count, int32_t h, int32_t position, int32_t step, int32_t range,
                   int64_t minStep);

// The held noise factor for the random value r (0..32767): base plus (r - 16384) * mix / 32768
// rounded down, so it swings by mix / 2 either way around base. Adding base after the shift
// gives what adding base * 32768 before it would. Int is the width the caller's values fit.
template <typename Int>
constexpr Int noiseFactor(Int r, Int mix, Int base)
{
    return base + (((r - 16384) * mix) >> 15);
}

// The noise factors of the generator's next `count` draws r (0..32767, model/Random.h's step):
// out[k] = noiseFactor(r_k, mix, base), the state moved on by `count` steps. Eight draws run
// side by side: each lane is one step ahead of the lane before, and every lane moves on eight
// steps per turn.
// REQUIRES: |mix| < 2^17 (the product fits 32 bits) and |base| < 2^30.
void noiseFactors(uint32_t& state, int32_t mix, int32_t base, int32_t* out, size_t count);

// samples[i] = (samples[i] * factors[i]) >> 15, 64-bit product.
// REQUIRES: every result fits 32 bits.
void multiplyByFactors(int32_t* samples, const int32_t* factors, size_t n);

// samples[i] = (samples[i] * level) >> 15, 64-bit product. REQUIRES: every result fits 32 bits.
void scaleByConstant(int32_t* samples, size_t n, int32_t level);

// out[i] = out[i] + add[i], saturated to the int32 range.
void addSaturating(int32_t* out, const int32_t* add, size_t n);

// The smallest and the largest of n >= 1 values.
void valueRange(const int64_t* values, size_t n, int64_t& lowest, int64_t& highest);

// The largest magnitude, as an unsigned value (2^31 for INT32_MIN).
uint32_t peakMagnitude(const int32_t* samples, size_t n);

// samples[i] = sign(samples[i]) * ((|samples[i]| * factor) >> 48): a truncating division of
// |samples[i]| * MaxLevel by a peak, with factor = ceil(2^48 * MaxLevel / peak).
// REQUIRES: |samples[i]| <= peak < 2^24 (then the quotient is exact and the product fits).
void divideByPeak(int32_t* samples, size_t n, uint64_t factor);

// samples[i] = clamp((samples[i] * gain) >> shift, -limit, limit), 32-bit product.
// REQUIRES: |samples[i] * gain| < 2^31.
void scaleAndClip(int32_t* samples, size_t n, int32_t gain, int shift, int32_t limit);

// One 16-bit sample (as its unsigned word) and one unsigned 8-bit sample (128 as silence) from
// a value on the 16-bit scale, clamped to the format's range. The clamps act only on values
// beyond what the volume stage leaves (a document's out-of-range volume).
inline uint16_t signedWord(int32_t v) { return static_cast<uint16_t>(std::clamp(v, -32768, 32767)); }
inline uint8_t unsignedByte(int64_t v)
{
    return static_cast<uint8_t>(std::clamp<int64_t>((v + 32768) >> 8, 0, 255));
}

// Little-endian 16-bit words of the values clamped to -32768..32767: word i of out from
// values[i] (one channel), or words 2f and 2f+1 from left[f] and right[f] (two channels).
void toWords(uint8_t* out, const int32_t* values, size_t n);
void toWordPairs(uint8_t* out, const int32_t* left, const int32_t* right, size_t frames);

// Unsigned 8-bit samples of one channel: unsignedByte(values[i]).
void toBytes(uint8_t* out, const int32_t* values, size_t n);

// samples[i] = levelCurveFrom(levelTable, samples[i]), for every int32 (INT32_MIN included).
void levelCurveInPlace(int32_t* samples, size_t n, const int32_t* levelTable);

} // namespace kalvitone::kernels
