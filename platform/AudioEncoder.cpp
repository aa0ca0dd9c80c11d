#include "platform/AudioEncoder.h"

#include "KalvitoneVersion.h"

#include "model/ByteOrder.h"
#include "output/OggPages.h"
#include "platform/WaveLayout.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace kalvitone::platform {

namespace {

// The serial number of the one logical stream of every Ogg file written: any fixed value, so
// that encoding is repeatable. Bytes 4B 56 54 31 ("KVT1").
constexpr uint32_t OggSerialNumber = 0x3154564B;

// A file in memory for libsndfile's virtual I/O: the encoders write their headers, seek back to
// complete them, and may read them again. Writing past the end grows the buffer (a gap left by
// a seek reads as zeros).
struct MemoryFile {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    bool outOfMemory = false;
};

MemoryFile& memoryFile(void* userData) { return *static_cast<MemoryFile*>(userData); }

sf_count_t memoryLength(void* userData) { return sf_count_t(memoryFile(userData).bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* userData)
{
    MemoryFile& file = memoryFile(userData);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = sf_count_t(file.position);
    else if (whence == SEEK_END)
        base = sf_count_t(file.bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    if (offset < -base)
        return -1;
    file.position = size_t(base + offset);
    return sf_count_t(file.position);
}

sf_count_t memoryRead(void* out, sf_count_t count, void* userData)
{
    MemoryFile& file = memoryFile(userData);
    if (count <= 0 || file.position >= file.bytes.size())
        return 0;
    const size_t n = std::min(size_t(count), file.bytes.size() - file.position);
    std::memcpy(out, file.bytes.data() + file.position, n);
    file.position += n;
    return sf_count_t(n);
}

sf_count_t memoryWrite(const void* data, sf_count_t count, void* userData)
{
    MemoryFile& file = memoryFile(userData);
    if (count <= 0)
        return 0;
    const size_t n = size_t(count);
    try {
        if (file.bytes.size() - std::min(file.position, file.bytes.size()) < n)
            file.bytes.resize(file.position + n);
    } catch (const std::bad_alloc&) {
        file.outOfMemory = true;
        return 0; // a short write: libsndfile reports the failure
    }
    std::memcpy(file.bytes.data() + file.position, data, n);
    file.position += n;
    return count;
}

sf_count_t memoryTell(void* userData) { return sf_count_t(memoryFile(userData).position); }

// Closes the handle on every path out of the encoder.
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

EncodeResult failure(std::string problem)
{
    EncodeResult result;
    result.problem = std::move(problem);
    return result;
}

// The samples an encoder is fed: the 8- or 16-bit image the sound service plays (read in place),
// or a wider image (24-bit PCM or 32-bit float) read through libsndfile.
struct SampleSource {
    int rate = 0;
    int channels = 0;
    int bits = 16;                      // 8, 16, 24, or 32 for float
    const WaveLayout* layout = nullptr; // the narrow image
    SNDFILE* wide = nullptr;            // the wide one, open for reading
};

int libsndfileFormat(AudioFormat format, const SampleSource& source)
{
    if (format == AudioFormat::Flac)
        return SF_FORMAT_FLAC | (source.bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_16);
    return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
}

// The sample at `p` on the 16-bit scale: an 8-bit unsigned sample v becomes (v - 128) * 256, a
// lossless widening.
int16_t sample16(const uint8_t* p, uint16_t bits)
{
    if (bits == 8)
        return int16_t((int32_t(p[0]) - 128) * 256);
    return int16_t(getLe16(p));
}

// Copies every sample of `source` into `out`; false when a write fails.
bool copySamples(const SampleSource& source, SNDFILE* out)
{
    // Converted and written a block at a time, so the samples are never held twice.
    constexpr size_t BlockFrames = 4096;
    if (source.layout) {
        const WaveLayout& layout = *source.layout;
        std::array<short, BlockFrames * 2> block;
        const size_t frameBytes = layout.frameBytes();
        const size_t sampleBytes = layout.bits / 8;
        const size_t frames = layout.sampleBytes / frameBytes;
        for (size_t first = 0; first < frames; first += BlockFrames) {
            const size_t count = std::min(BlockFrames, frames - first) * layout.channels;
            const uint8_t* p = layout.samples + first * frameBytes;
            for (size_t i = 0; i < count; ++i, p += sampleBytes)
                block[i] = sample16(p, layout.bits);
            if (sf_write_short(out, block.data(), sf_count_t(count)) != sf_count_t(count))
                return false;
        }
        return true;
    }
    // 24-bit samples go through int (exact: each is read as s * 256 and written back as s),
    // float samples through float, which Vorbis takes as they are.
    if (source.bits == 24) {
        std::array<int, BlockFrames * 2> block;
        while (const sf_count_t frames = sf_readf_int(source.wide, block.data(), BlockFrames))
            if (sf_writef_int(out, block.data(), frames) != frames)
                return false;
        return true;
    }
    std::array<float, BlockFrames * 2> block;
    while (const sf_count_t frames = sf_readf_float(source.wide, block.data(), BlockFrames))
        if (sf_writef_float(out, block.data(), frames) != frames)
            return false;
    return true;
}

// The ENCODER tag: libsndfile writes its "software" string under that name.
constexpr const char* EncoderTag = "Kalvitone " KALVITONE_VERSION;

EncodeResult encodeWithLibsndfile(const SampleSource& source, AudioFormat format, const std::string& title)
{
    SF_INFO info {};
    info.samplerate = source.rate;
    info.channels = source.channels;
    info.format = libsndfileFormat(format, source);
    if (!sf_format_check(&info) || (format == AudioFormat::Flac && source.bits == 32))
        return failure("the encoder does not take this sample layout");

    SF_VIRTUAL_IO io {memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file;
    std::unique_ptr<SNDFILE, SndFileCloser> sndfile(sf_open_virtual(&io, SFM_WRITE, &info, &file));
    if (!sndfile)
        return failure(file.outOfMemory ? "out of memory" : sf_strerror(nullptr));

    // Tags go before the first samples: both encoders write them with their headers.
    sf_set_string(sndfile.get(), SF_STR_SOFTWARE, EncoderTag);
    if (!title.empty())
        sf_set_string(sndfile.get(), SF_STR_TITLE, title.c_str());

    if (format == AudioFormat::OggVorbis) {
        double quality = OggVorbisQuality;
        if (sf_command(sndfile.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality) != SF_TRUE)
            return failure("the encoder refused the quality setting");
    } else {
        // The FLAC encoder writes its stream header with the first samples; writing it now
        // makes a sound without frames a valid file too.
        sf_command(sndfile.get(), SFC_UPDATE_HEADER_NOW, nullptr, 0);
    }

    if (!copySamples(source, sndfile.get()))
        return failure(file.outOfMemory ? "out of memory" : sf_strerror(sndfile.get()));

    // Closing flushes the last blocks and completes the headers.
    if (sf_close(sndfile.release()) != 0 || file.outOfMemory)
        return failure(file.outOfMemory ? "out of memory" : "the encoder could not finish the file");

    if (format == AudioFormat::OggVorbis && !setOggSerialNumber(file.bytes, OggSerialNumber))
        return failure("the encoder wrote a damaged Ogg stream");

    EncodeResult result;
    result.ok = true;
    result.bytes = std::move(file.bytes);
    return result;
}

// Encodes a wide image (24-bit PCM or 32-bit float), read through libsndfile.
EncodeResult encodeWideImage(const uint8_t* image, size_t length, AudioFormat format,
                             const std::string& title)
{
    MemoryFile input;
    input.bytes.assign(image, image + length);
    SF_VIRTUAL_IO io {memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info {};
    std::unique_ptr<SNDFILE, SndFileCloser> wide(sf_open_virtual(&io, SFM_READ, &info, &input));
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (!wide || (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV ||
        (subtype != SF_FORMAT_PCM_24 && subtype != SF_FORMAT_FLOAT) || info.channels < 1 || info.channels > 2)
        return failure("not a PCM wave image");
    SampleSource source;
    source.rate = info.samplerate;
    source.channels = info.channels;
    source.bits = subtype == SF_FORMAT_PCM_24 ? 24 : 32;
    source.wide = wide.get();
    return encodeWithLibsndfile(source, format, title);
}

} // namespace

EncodeResult encodeAudio(const uint8_t* image, size_t length, AudioFormat format, const std::string& title)
{
    try {
        const std::optional<WaveLayout> layout = readWaveLayout(image, length);
        if (format == AudioFormat::Wave) {
            if (!layout)
                return failure("not a PCM wave image");
            EncodeResult result;
            result.bytes.assign(image, image + length);
            result.ok = true;
            return result;
        }
        if (!layout)
            return encodeWideImage(image, length, format, title);
        SampleSource source;
        source.rate = int(layout->rate);
        source.channels = layout->channels;
        source.bits = layout->bits;
        source.layout = &*layout;
        return encodeWithLibsndfile(source, format, title);
    } catch (const std::bad_alloc&) {
        return failure("out of memory");
    }
}

EncodeResult encodeAudio(const WaveImage& image, AudioFormat format, const std::string& title)
{
    return encodeAudio(image.bytes.data(), image.bytes.size(), format, title);
}

} // namespace kalvitone::platform
