#include "mastering/SampleFormat.h"

#include "model/ByteOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kalvitone::mastering {

namespace {

// The step count of full scale: a sample x is stored as round(x * scale) for `bits` bits.
double fullScale(int bits) { return std::ldexp(1.0, bits - 1); }

// The integer a sample is stored as at `bits` bits, limited to the format's range; `limited`
// tells whether it had to be.
int32_t quantize(double x, int bits, bool& limited)
{
    const double scale = fullScale(bits);
    const double step = std::round(x * scale);
    const double clamped = std::clamp(step, -scale, scale - 1);
    limited = clamped != step;
    return static_cast<int32_t>(clamped);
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

size_t roundToFormat(Signal& signal, SampleFormat format)
{
    if (isFloat(format)) {
        for (double& x : signal.samples)
            x = double(float(x));
        return 0;
    }
    const int bits = bitsPerSample(format);
    const double scale = fullScale(bits);
    size_t limitedCount = 0;
    for (double& x : signal.samples) {
        bool limited = false;
        x = quantize(x, bits, limited) / scale;
        limitedCount += limited;
    }
    return limitedCount;
}

std::vector<uint8_t> packSamples(const Signal& signal, SampleFormat format)
{
    const int bits = bitsPerSample(format);
    std::vector<uint8_t> out;
    out.reserve(signal.samples.size() * size_t(bits / 8));
    bool limited = false;
    for (const double x : signal.samples) {
        switch (format) {
        case SampleFormat::Unsigned8: out.push_back(uint8_t(quantize(x, 8, limited) + 128)); break;
        case SampleFormat::Signed16: putLe16(out, uint16_t(quantize(x, 16, limited))); break;
        case SampleFormat::Signed24: {
            const uint32_t v = uint32_t(quantize(x, 24, limited));
            out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
            break;
        }
        case SampleFormat::Float32: putLe32(out, std::bit_cast<uint32_t>(float(x))); break;
        }
    }
    return out;
}

} // namespace kalvitone::mastering
