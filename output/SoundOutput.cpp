#include "output/SoundOutput.h"

#include "engine/RenderPipeline.h"

#include <utility>

namespace kalvitone {

EncodeResult outputOfImage(WaveImage image, const OutputOptions& options, const SoundEncoder& encode)
{
    if (options.format == AudioFormat::Wave)
        return {true, std::move(image.bytes), {}};
    if (!encode)
        return {false, {}, std::string("no encoder for .") + audioFormatExtension(options.format) + " files"};
    return encode(image, options.format);
}

EncodeResult renderOutput(const SoundParameters& sound, RenderContext& context, const OutputOptions& options,
                          const SoundEncoder& encode)
{
    return outputOfImage(renderFreshImage(sound, context), options, encode);
}

} // namespace kalvitone
