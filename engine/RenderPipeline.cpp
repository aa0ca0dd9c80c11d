#include "engine/RenderPipeline.h"

#include "engine/Effects.h"
#include "engine/Oscillator.h"
#include "model/FileIo.h"

#include <new>

namespace kalvitone {

std::unique_ptr<WaveImage> lastImage;

namespace {

void playImage(const WaveImage& image)
{
    deliveryServices().playSound(&image, soundParameters.loopOn ? SoundFlags::PlayLooping
                                                                 : SoundFlags::PlayOnce);
}

} // namespace

SampleBuffer renderSamples()
{
    ensureLevelTable();
    const SoundParameters& p = soundParameters;

    const int32_t n = sampleCount();
    SampleBuffer buffer(static_cast<size_t>(n), 0);

    expandWaveTable();
    synthesizeTones(buffer);

    applyNoise(buffer);
    applyEnvelope(buffer);
    if (p.echoOn)
        applyEcho(buffer);
    if (p.outputFilterOn)
        smoothSamples(buffer, p.outputFilter);
    if (p.distortionOn)
        applyDistortion(buffer);
    normalizePeak(buffer);
    applyVolume(buffer, p.volume);
    fadeEdges(buffer);
    return buffer;
}

void renderSound(RenderMode mode, const std::string& path)
{
    SampleBuffer buffer;
    try {
        buffer = renderSamples();
    } catch (const std::bad_alloc&) {
        // Out of memory for the buffer or a stage's temporary buffer: the render is abandoned
        // before anything is released, so the old image stays (and keeps playing).
        return;
    }

    // The service may still read the old image: stop before it is freed, in every mode.
    if (lastImage) {
        stopPlayback();
        lastImage.reset();
    }

    lastImage = buildWaveImage(buffer);
    if (!lastImage)
        return;

    switch (mode) {
    case RenderMode::Play:
        playImage(*lastImage);
        break;
    case RenderMode::Clipboard:
        copyToClipboard(*lastImage);
        break;
    case RenderMode::File:
        writeWaveFile(*lastImage, path);
        break;
    }
}

void stopPlayback() { deliveryServices().playSound(nullptr, 0); }

void replayLastImage()
{
    if (!lastImage)
        return;
    stopPlayback();
    playImage(*lastImage);
}

void releaseLastImage()
{
    stopPlayback();
    lastImage.reset();
}

void copyToClipboard(const WaveImage& image)
{
    if (!deliveryServices().copyWaveToClipboard(image.bytes))
        deliveryServices().showError("Could not open clipboard!", "");
}

bool writeWaveFile(const WaveImage& image, const std::string& path)
{
    const FileWriteResult result = writeFileAtomically(path, image.bytes);
    if (!result.ok)
        deliveryServices().showError("Could not open the write file!", result.problem);
    return result.ok;
}

} // namespace kalvitone
