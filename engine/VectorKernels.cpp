#include "engine/VectorKernels.h"

#include "engine/Cpu.h"
#include "engine/LevelCurve.h"

#include "model/Random.h"

#include <algorithm>

// Every kernel is marked KALVITONE_VECTOR_CLONES: where engine/Cpu.h builds two versions, the
// loader picks the AVX2 one on processors that have it.

namespace kalvitone::kernels {

KALVITONE_VECTOR_CLONES
void smoothPass(const int32_t* src, int32_t* dst, size_t begin, size_t end)
{
    for (size_t k = begin; k < end; ++k)
        dst[k] = (src[k - 1] + 2 * src[k] + src[k + 1]) >> 2;
}

KALVITONE_VECTOR_CLONES
void smoothPass(const int64_t* src, int64_t* dst, size_t begin, size_t end)
{
    for (size_t k = begin; k < end; ++k)
        dst[k] = (src[k - 1] + 2 * src[k] + src[k + 1]) >> 2;
}

#ifdef KALVITONE_WIDE_X86
namespace {
// The 16-bit pass by hand: each of the three neighbours loaded once (the compiler's own
// vector code loads two of them twice, and the loads are what limit this loop).
__attribute__((target("avx2"))) size_t smoothPassAvx2(const uint16_t* src, uint16_t* dst, size_t begin,
                                                      size_t end)
{
    const __m256i oddBit = _mm256_set1_epi16(1);
    size_t k = begin;
    for (; k + 16 <= end; k += 16) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k - 1));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k));
        __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k + 1));
        // Keeps the three in registers: the compiler would otherwise read a and c again.
        __asm__("" : "+x"(a), "+x"(b), "+x"(c));
        const __m256i outer =
            _mm256_sub_epi16(_mm256_avg_epu16(a, c), _mm256_and_si256(_mm256_xor_si256(a, c), oddBit));
        const __m256i mean = _mm256_sub_epi16(_mm256_avg_epu16(outer, b),
                                              _mm256_and_si256(_mm256_xor_si256(outer, b), oddBit));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), mean);
    }
    return k;
}
} // namespace
#endif

#ifdef KALVITONE_WASM_LANES
namespace {
// The 16-bit pass in WebAssembly's 128-bit lanes, the same means as the AVX2 pass: the
// compiler does not find this form of the loop below for itself.
size_t smoothPassWasm(const uint16_t* src, uint16_t* dst, size_t begin, size_t end)
{
    const v128_t oddBit = wasm_i16x8_splat(1);
    size_t k = begin;
    for (; k + 8 <= end; k += 8) {
        const v128_t a = wasm_v128_load(src + k - 1);
        const v128_t b = wasm_v128_load(src + k);
        const v128_t c = wasm_v128_load(src + k + 1);
        const v128_t outer =
            wasm_i16x8_sub(wasm_u16x8_avgr(a, c), wasm_v128_and(wasm_v128_xor(a, c), oddBit));
        const v128_t mean =
            wasm_i16x8_sub(wasm_u16x8_avgr(outer, b), wasm_v128_and(wasm_v128_xor(outer, b), oddBit));
        wasm_v128_store(dst + k, mean);
    }
    return k;
}
} // namespace
#endif

KALVITONE_VECTOR_CLONES
void smoothPass(const uint16_t* src, uint16_t* dst, size_t begin, size_t end)
{
#ifdef KALVITONE_WIDE_X86
    if (cpu::wideCodeAvailable())
        begin = smoothPassAvx2(src, dst, begin, end);
#endif
#ifdef KALVITONE_WASM_LANES
    begin = smoothPassWasm(src, dst, begin, end);
#endif
    // Each halving mean is written as the rounded-up mean less the odd bit of the pair, a form
    // that maps onto the processors' mean-of-two instruction.
    for (size_t k = begin; k < end; ++k) {
        const uint16_t a = src[k - 1], b = src[k], c = src[k + 1];
        const uint16_t outer = static_cast<uint16_t>(((uint32_t(a) + c + 1) >> 1) - ((a ^ c) & 1));
        dst[k] = static_cast<uint16_t>(((uint32_t(outer) + b + 1) >> 1) - ((outer ^ b) & 1));
    }
}

KALVITONE_VECTOR_CLONES
void addScaled(int32_t* acc, const int32_t* values, size_t n, int32_t level)
{
    const int64_t g = level;
    for (size_t i = 0; i < n; ++i)
        acc[i] += static_cast<int32_t>((values[i] * g) >> 15);
}

KALVITONE_VECTOR_CLONES
void addScaledNarrow(int32_t* acc, const int32_t* values, size_t n, int32_t level)
{
    for (size_t i = 0; i < n; ++i) {
        const int32_t high = values[i] >> 15;
        const int32_t low = values[i] & 0x7FFF;
        acc[i] += high * level + ((low * level) >> 15);
    }
}

KALVITONE_VECTOR_CLONES
void swungAdvances(int64_t* out, size_t count, int32_t h, int32_t position, int32_t step, int32_t range,
                   int64_t minStep)
{
    // Small values (the controls' ranges): every product fits 32 bits and no clamp can act, so
    // the whole formula runs in 32-bit lanes. |range * p_k| <= 2^30, |swing| <= 2^15,
    // |swing * h| <= 2^29. The positions move linearly, so their ends bound them all.
    const int64_t last = count > 0 ? int64_t(position) + int64_t(count - 1) * step : position;
    const auto within = [](int64_t v, int64_t limit) { return v >= -limit && v <= limit; };
    if (within(range, 32768) && within(position, 32768) && within(last, 32768) && within(h, 16384)) {
        for (size_t k = 0; k < count; ++k)
            out[k] = int64_t(swung<int32_t>(h, range, position + static_cast<int32_t>(k) * step)) + minStep;
        return;
    }
    for (size_t k = 0; k < count; ++k)
        out[k] = swung<int64_t>(h, range, position + static_cast<int32_t>(k) * step) + minStep;
}

KALVITONE_VECTOR_CLONES
void addScaledSmall(int32_t* acc, const int32_t* values, size_t n, int32_t level)
{
    for (size_t i = 0; i < n; ++i)
        acc[i] += (values[i] * level) >> 15;
}

KALVITONE_VECTOR_CLONES
void addSaturating(int32_t* out, const int32_t* add, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        // The wrapped sum, and the saturated value when both addends share a sign the sum lacks.
        const int32_t a = out[i], b = add[i];
        const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
        const int32_t limit = a < 0 ? INT32_MIN : INT32_MAX;
        out[i] = ((a ^ sum) & (b ^ sum)) < 0 ? limit : sum;
    }
}

KALVITONE_VECTOR_CLONES
void valueRange(const int64_t* values, size_t n, int64_t& lowest, int64_t& highest)
{
    int64_t low = values[0], high = values[0];
    for (size_t i = 1; i < n; ++i) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    lowest = low;
    highest = high;
}

KALVITONE_VECTOR_CLONES
void noiseFactors(uint32_t& state, int32_t mix, int32_t base, int32_t* out, size_t count)
{
    constexpr size_t Lanes = 8;
    constexpr RandomSteps Turn = OneRandomStep.twice().twice().twice(); // eight steps
    uint32_t lanes[Lanes];
    uint32_t s = state;
    for (size_t l = 0; l < Lanes; ++l) {
        randomStep(s);
        lanes[l] = s;
    }
    size_t k = 0;
    for (; k + Lanes <= count; k += Lanes) {
        for (size_t l = 0; l < Lanes; ++l) {
            out[k + l] = noiseFactor<int32_t>(randomValue(lanes[l]), mix, base);
            lanes[l] = Turn.from(lanes[l]);
        }
    }
    state = randomJump(state, k);
    for (; k < count; ++k)
        out[k] = noiseFactor<int32_t>(randomStep(state), mix, base);
}

KALVITONE_VECTOR_CLONES
void multiplyByFactors(int32_t* samples, const int32_t* factors, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        samples[i] = static_cast<int32_t>((int64_t(samples[i]) * factors[i]) >> 15);
}

KALVITONE_VECTOR_CLONES
void scaleByConstant(int32_t* samples, size_t n, int32_t level)
{
    const int64_t g = level;
    for (size_t i = 0; i < n; ++i)
        samples[i] = static_cast<int32_t>((samples[i] * g) >> 15);
}

KALVITONE_VECTOR_CLONES
uint32_t peakMagnitude(const int32_t* samples, size_t n)
{
    uint32_t peak = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = static_cast<uint32_t>(samples[i]);
        const uint32_t magnitude = samples[i] < 0 ? 0u - v : v;
        peak = std::max(peak, magnitude);
    }
    return peak;
}

KALVITONE_VECTOR_CLONES
void divideByPeak(int32_t* samples, size_t n, uint64_t factor)
{
    for (size_t i = 0; i < n; ++i) {
        const int32_t v = samples[i];
        const uint64_t magnitude = static_cast<uint32_t>(v < 0 ? -v : v);
        const int32_t quotient = static_cast<int32_t>((magnitude * factor) >> 48);
        samples[i] = v < 0 ? -quotient : quotient;
    }
}

KALVITONE_VECTOR_CLONES
void scaleAndClip(int32_t* samples, size_t n, int32_t gain, int shift, int32_t limit)
{
    for (size_t i = 0; i < n; ++i)
        samples[i] = std::clamp((samples[i] * gain) >> shift, -limit, limit);
}

namespace {
inline void storeWord(uint8_t* at, int32_t v)
{
    const uint16_t word = signedWord(v);
    at[0] = static_cast<uint8_t>(word);
    at[1] = static_cast<uint8_t>(word >> 8);
}
} // namespace

KALVITONE_VECTOR_CLONES
void toWords(uint8_t* out, const int32_t* values, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        storeWord(out + 2 * i, values[i]);
}

KALVITONE_VECTOR_CLONES
void toWordPairs(uint8_t* out, const int32_t* left, const int32_t* right, size_t frames)
{
    for (size_t f = 0; f < frames; ++f) {
        storeWord(out + 4 * f, left[f]);
        storeWord(out + 4 * f + 2, right[f]);
    }
}

KALVITONE_VECTOR_CLONES
void toBytes(uint8_t* out, const int32_t* values, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        out[i] = unsignedByte(values[i]);
}

KALVITONE_VECTOR_CLONES
void levelCurveInPlace(int32_t* samples, size_t n, const int32_t* levelTable)
{
    for (size_t i = 0; i < n; ++i)
        samples[i] = levelCurveFrom(levelTable, samples[i]);
}

} // namespace kalvitone::kernels
