// Rendering into the caller's buffer: the samples of the Wave image kvt_render gives, as 16-bit
// integers or as floats, and the shape of a render before it is made.

#include "Boundary.h"
#include "Rendering.h"
#include "SoundHandle.h"

#include "engine/RenderPipeline.h"
#include "engine/WaveImage.h"
#include "model/ByteOrder.h"

#include <cstdint>
#include <string>

using namespace kalvitone;
using namespace kalvitone::capi;

namespace {

WaveShape shapeOf(const SoundParameters& set)
{
    return waveShape(set, static_cast<size_t>(sampleCount(set)));
}

// Renders the image and converts its data, sample by sample: an 8-bit sample (unsigned, 128 is
// silence) with fromByte(sample - 128), a 16-bit one with fromWord(sample). Writes nothing unless
// the whole render succeeds.
template <typename Sample, typename FromByte, typename FromWord>
int renderInto(const kvt_sound* sound, Sample* samples, size_t frames, FromByte fromByte, FromWord fromWord)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        if (!samples)
            failNull("samples");
        const WaveShape shape = shapeOf(set);
        if (frames < shape.frames)
            throw Failure {KVT_ERROR_BUFFER_TOO_SMALL, "the buffer holds " + std::to_string(frames) +
                                                           " frames; the sound has " +
                                                           std::to_string(shape.frames)};
        RenderContext context = freshRenderContext();
        const WaveImage image = renderFreshImage(set, context);
        const size_t count = shape.frames * static_cast<size_t>(shape.channels);
        if (image.bytes.size() != WaveHeaderSize + count * static_cast<size_t>(shape.bytesPerSample))
            throw Failure {KVT_ERROR_INTERNAL, "the rendered image does not have the sound's shape"};
        const uint8_t* data = image.bytes.data() + WaveHeaderSize;
        if (shape.bytesPerSample == 1) {
            for (size_t k = 0; k < count; ++k)
                samples[k] = fromByte(int32_t(data[k]) - 128);
        } else {
            for (size_t k = 0; k < count; ++k)
                samples[k] = fromWord(static_cast<int16_t>(getLe16(data + 2 * k)));
        }
        return 0;
    });
}

} // namespace

extern "C" {

int kvt_render_format(const kvt_sound* sound, uint64_t* frames, int32_t* rate, int32_t* channels)
{
    return guarded(-1, [&] {
        const WaveShape shape = shapeOf(setOf(sound));
        if (frames)
            *frames = shape.frames;
        if (rate)
            *rate = shape.rate;
        if (channels)
            *channels = shape.channels;
        return 0;
    });
}

int kvt_render_int16(const kvt_sound* sound, int16_t* samples, size_t frames)
{
    return renderInto(
        sound, samples, frames, [](int32_t centred) { return static_cast<int16_t>(centred * 256); },
        [](int16_t word) { return word; });
}

int kvt_render_float(const kvt_sound* sound, float* samples, size_t frames)
{
    // Both divisions are exact in a float: the samples' full scale is a power of two.
    return renderInto(
        sound, samples, frames, [](int32_t centred) { return static_cast<float>(centred) / 128.0f; },
        [](int16_t word) { return static_cast<float>(word) / 32768.0f; });
}

} // extern "C"
