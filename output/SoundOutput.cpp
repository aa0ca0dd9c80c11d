/*
 * Turns an image into the bytes of a file, passing it through the caller's master and encoder only
 * where the options call for them. The samples are settled first, then the format, and loop points
 * go into the finished file last. The frame count is taken from the Wave bytes on the way, because
 * the loop points need it and an encoded file no longer has that header. Failures come back in the
 * result's problem text.
 */
#include "output/SoundOutput.h"

#include "engine/RenderPipeline.h"
#include "output/LoopPoints.h"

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
    // Assigns only the base part, so the encoder's ok, bytes and problem are taken over while
    // levels stays empty for the caller to fill.
    static_cast<EncodeResult&>(result) = encode(image, options.format, options.title);
    return result;
}

// The file before its loop points; `frames` gets the frame count of the samples it holds.
SoundOutputResult fileOfImage(WaveImage image, const OutputOptions& options, const SoundEncoder& encode,
                              const SoundMaster& master, uint64_t& frames)
{
    if (!options.changesSamples()) {
        // Read before the bytes are moved out below; frames keeps the caller's 0 if the header
        // cannot be read.
        if (const std::optional<WaveFrames> read = waveFrames(image.bytes))
            frames = read->frames;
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
    // Counted again from the mastered file, since a trim or a resample changes the number of
    // frames.
    if (const std::optional<WaveFrames> read = waveFrames(mastered.file.bytes))
        frames = read->frames;
    SoundOutputResult result;
    if (options.format == AudioFormat::Wave) {
        result.ok = true;
        result.bytes = std::move(mastered.file.bytes);
    } else {
        result = encoded(mastered.file, options, encode);
    }
    // Set after the encoding, whose result replaces the whole object; the levels are therefore
    // reported even when the encoder failed.
    result.levels = mastered.levels;
    return result;
}

} // namespace

OutputOptions optionsForSound(OutputOptions options, const SoundParameters& sound)
{
    if (sound.loopOn == 0) {
        options.loopPoints = false;
        options.mastering.seamlessLoop = false;
    }
    return options;
}

SoundOutputResult outputOfImage(WaveImage image, const OutputOptions& options, const SoundEncoder& encode,
                                const SoundMaster& master)
{
    uint64_t frames = 0;
    SoundOutputResult result = fileOfImage(std::move(image), options, encode, master, frames);
    if (result.ok && options.loopPoints) {
        std::string problem;
        // A failure here turns a finished file into a failed result, so callers must go by ok and
        // not by whether bytes is empty.
        if (!addLoopPoints(result.bytes, options.format, frames, problem)) {
            result.ok = false;
            result.problem = "cannot add loop points: " + problem;
        }
    }
    return result;
}

SoundOutputResult renderOutput(const SoundParameters& sound, RenderContext& context,
                               const OutputOptions& options, const SoundEncoder& encode,
                               const SoundMaster& master)
{
    return outputOfImage(renderFreshImage(sound, context), optionsForSound(options, sound), encode, master);
}

} // namespace kalvitone
