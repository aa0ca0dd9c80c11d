/*
 * Takes a finished image through the mastering layer in the calling process and turns the outcome
 * into the output layer's results. Mastering goes from image to signal, through the steps, and on
 * to a new Wave file; the sample format is chosen once beforehand, so the steps and the file
 * writer agree on it. The gain measurement stops at the signal and writes nothing. Both report a
 * shortage of memory as a problem text.
 */
#include "output/MasterImage.h"

#include "mastering/Mastering.h"
#include "mastering/Signal.h"
#include "mastering/WaveFile.h"

#include <new>

namespace kalvitone {

namespace {

// The image's bits per sample (byte 34 of its header), 8 or 16.
int imageBits(const WaveImage& image)
{
    // The size test comes first so that byte 34 exists; a shorter image, or one with another value
    // there, counts as 16 bits.
    return image.bytes.size() >= WaveHeaderSize && image.bytes[34] == 8 ? 8 : 16;
}

} // namespace

mastering::SampleFormat sampleFormatOfOutput(const OutputOptions& options, int bits)
{
    if (options.sampleFormat)
        return *options.sampleFormat;
    if (options.format == AudioFormat::OggVorbis)
        return mastering::SampleFormat::Float32;
    return mastering::formatOfBits(bits);
}

MasterResult masterImage(const WaveImage& image, const OutputOptions& options)
{
    MasterResult result;
    try {
        const mastering::SampleFormat format = sampleFormatOfOutput(options, imageBits(image));
        const mastering::MasteredSound mastered = mastering::masterSignal(
            mastering::signalOfImage(image, options.mastering.threads), options.mastering, format);
        if (!mastered.ok) {
            result.problem = mastered.problem;
            return result;
        }
        result.levels = {mastered.before, mastered.after, mastered.gain, mastered.limitedSamples};
        // ok is still false here, so running out of memory while the file is built fails the call
        // although the levels are already filled in.
        result.file.bytes = mastering::waveFileOf(mastered.signal, format);
    } catch (const std::bad_alloc&) {
        result.problem = "out of memory";
        return result;
    }
    result.ok = true;
    return result;
}

mastering::GainResult gainOfImage(const WaveImage& image, const OutputOptions& options)
{
    try {
        return mastering::gainToReach(mastering::signalOfImage(image, options.mastering.threads),
                                      options.mastering);
    } catch (const std::bad_alloc&) {
        mastering::GainResult result;
        result.problem = "out of memory";
        return result;
    }
}

} // namespace kalvitone
