#include "mastering/SampleFormat.h"

#include "model/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kalvitone::mastering {

namespace {

// The step count of full scale: a sample x is stored as round(x * scale) for `bits` bits.
double fullScale(int bits) { return std::ldexp(1.0, bits - 1); }

// The integer a sample is stored as with `scale` steps to full scale, limited to the format's
// range; `limited` tells whether it had to be. The same as std::round (halves away from zero)
// followed by a clamp, without the library call: a sample within range is truncated to an
// integer, whose distance to the scaled value is exact, and moved one step out at a half. Free
// of branches, so the loops below are vectorized.
inline int32_t quantize(double x, double scale, bool& limited)
{
    // The scaled values that round beyond the range; a NaN is limited too.
    const double low = -scale - 0.5, high = scale - 0.5;
    double y = x * scale;
    limited = !(y > low && y < high);
    y = y < high ? y : scale - 1;
    y = y > low ? y : -scale;
    const int32_t truncated = static_cast<int32_t>(y);
    const double fraction = y - truncated;
    return truncated + int32_t(fraction >= 0.5) - int32_t(fraction <= -0.5);
}

} // namespace

int bitsPerSample(SampleFormat format)
{
    switch (format) {
    case SampleFormat::Unsigned8: return 8;
    case SampleFormat::Signed16: return 16;
    case SampleFormat::Signed24: return 24;
    case SampleFormat::Float32: return 32;
    }
    return 16;
}

SampleFormat formatOfBits(int bits) { return bits == 8 ? SampleFormat::Unsigned8 : SampleFormat::Signed16; }

size_t roundToFormat(std::span<double> samples, SampleFormat format)
{
    if (isFloat(format)) {
        for (double& x : samples)
            x = double(float(x));
        return 0;
    }
    const double scale = fullScale(bitsPerSample(format));
    const double step = 1 / scale; // a power of two: the product is exact
    size_t limitedCount = 0;
    for (double& x : samples) {
        bool limited = false;
        x = quantize(x, scale, limited) * step;
        limitedCount += limited;
    }
    return limitedCount;
}

std::vector<uint8_t> packSamples(const Signal& signal, SampleFormat format)
{
    const int bits = bitsPerSample(format);
    const double scale = fullScale(bits);
    std::vector<uint8_t> out;
    out.reserve(signal.samples.size() * size_t(bits / 8));
    bool limited = false;
    for (const double x : signal.samples) {
        switch (format) {
        case SampleFormat::Unsigned8: out.push_back(uint8_t(quantize(x, scale, limited) + 128)); break;
        case SampleFormat::Signed16: putLe16(out, uint16_t(quantize(x, scale, limited))); break;
        case SampleFormat::Signed24: {
            const uint32_t v = uint32_t(quantize(x, scale, limited));
            out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
            break;
        }
        case SampleFormat::Float32: {
            // The float's bits as they are (memcpy: the WebAssembly build's C++ library has no
            // std::bit_cast).
            const float f = float(x);
            uint32_t v = 0;
            std::memcpy(&v, &f, sizeof v);
            putLe32(out, v);
            break;
        }
        }
    }
    return out;
}

} // namespace kalvitone::mastering
