#include "output/SoundOutput.h"

#include "engine/RenderPipeline.h"

#include <utility>

namespace kalvitone {

namespace {

SoundOutputResult encoded(const WaveImage& image, const OutputOptions& options, const SoundEncoder& encode)
{
    SoundOutputResult result;
    if (!encode) {
        result.problem = std::string("no encoder for .") + audioFormatExtension(options.format) + " files";
        return result;
    }
    static_cast<EncodeResult&>(result) = encode(image, options.format, options.title);
    return result;
}

} // namespace

SoundOutputResult outputOfImage(WaveImage image, const OutputOptions& options, const SoundEncoder& encode,
                                const SoundMaster& master)
{
    if (!options.changesSamples()) {
        if (options.format != AudioFormat::Wave)
            return encoded(image, options, encode);
        SoundOutputResult result;
        result.ok = true;
        result.bytes = std::move(image.bytes);
        return result;
    }
    if (!master) {
        SoundOutputResult result;
        result.problem = "no mastering of the sound";
        return result;
    }
    MasterResult mastered = master(image, options);
    if (!mastered.ok) {
        SoundOutputResult result;
        result.problem = mastered.problem;
        return result;
    }
    SoundOutputResult result;
    if (options.format == AudioFormat::Wave) {
        result.ok = true;
        result.bytes = std::move(mastered.file.bytes);
    } else {
        result = encoded(mastered.file, options, encode);
    }
    result.levels = mastered.levels;
    return result;
}

SoundOutputResult renderOutput(const SoundParameters& sound, RenderContext& context,
                               const OutputOptions& options, const SoundEncoder& encode,
                               const SoundMaster& master)
{
    return outputOfImage(renderFreshImage(sound, context), options, encode, master);
}

} // namespace kalvitone
