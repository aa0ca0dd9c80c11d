#pragma once
// The sample formats a finished sound can be written in, and the one rounding of a signal to
// them. Integer samples are little-endian and signed, but 8-bit ones are unsigned with 128 for
// silence (the Wave convention); Float32 is IEEE single precision on the full scale of 1.0.
//
// Rounding is plain and deterministic, with no dither: each sample goes to the nearest value
// the format holds (halves away from zero), and integer samples beyond full scale are limited
// to its range. The engine's samples are at most 16 bits wide, so at 16 bits and above the
// rounding error is at least 96 dB below full scale; at 8 bits it is the format's own floor.
// A signal read from 8- or 16-bit samples and not changed rounds back to the same values in
// its own format and in every wider one (widening is lossless).

#include "mastering/Signal.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kalvitone::mastering {

enum class SampleFormat { Unsigned8, Signed16, Signed24, Float32 };

int bitsPerSample(SampleFormat format); // 8, 16, 24, 32
inline bool isFloat(SampleFormat format) { return format == SampleFormat::Float32; }

// The format of an engine image of `bits` bits: Unsigned8 for 8, Signed16 otherwise.
SampleFormat formatOfBits(int bits);

// Rounds every sample of `signal` to `format` as above. Returns how many integer samples were
// beyond full scale and limited (0 for Float32, which keeps any value).
size_t roundToFormat(std::span<double> samples, SampleFormat format);
inline size_t roundToFormat(Signal& signal, SampleFormat format)
{
    return roundToFormat(std::span<double>(signal.samples), format);
}

// The samples packed in `format`, frame after frame. A sample that is not yet rounded is rounded
// as roundToFormat would round it.
std::vector<uint8_t> packSamples(const Signal& signal, SampleFormat format);

} // namespace kalvitone::mastering
