/*
 * Builds a complete Wave file in memory. The samples are packed first because the header ahead of
 * them holds sizes taken from the packed bytes; the fields then go out strictly in file order,
 * since each put appends to the vector.
 */
#include "mastering/WaveFile.h"

#include "model/ByteOrder.h"

namespace kalvitone::mastering {

namespace {

// Five characters are four letters and the literal's terminating zero, which is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

} // namespace

std::vector<uint8_t> waveFileOf(const Signal& signal, SampleFormat format)
{
    const std::vector<uint8_t> data = packSamples(signal, format);
    const bool floating = isFloat(format);
    const uint32_t bytesPerSample = uint32_t(bitsPerSample(format) / 8);
    const uint32_t blockAlign = uint32_t(signal.channels) * bytesPerSample;
    const uint32_t dataBytes = uint32_t(data.size());

    std::vector<uint8_t> out;
    out.reserve((floating ? FloatWaveHeaderSize : WaveHeaderSize) + data.size());
    putTag(out, "RIFF");
    // The size leaves out the 8 bytes up to its own end: 100 data bytes give 136 with the 44-byte
    // header, 150 with the float one.
    putLe32(out, (floating ? uint32_t(FloatWaveHeaderSize) : uint32_t(WaveHeaderSize)) - 8 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe32(out, floating ? 18u : 16u);
    putLe16(out, floating ? 3 : 1);
    putLe16(out, uint16_t(signal.channels));
    putLe32(out, uint32_t(signal.rate));
    putLe32(out, uint32_t(signal.rate) * blockAlign);
    putLe16(out, uint16_t(blockAlign));
    putLe16(out, uint16_t(8 * bytesPerSample));
    if (floating) {
        putLe16(out, 0);
        putTag(out, "fact");
        putLe32(out, 4u);
        putLe32(out, uint32_t(signal.frames()));
    }
    putTag(out, "data");
    putLe32(out, dataBytes);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace kalvitone::mastering
