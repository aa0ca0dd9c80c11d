#include "engine/RenderPipeline.h"

#include "engine/Effects.h"
#include "engine/Oscillator.h"
#include "model/FileIo.h"

#include <new>
#include <utility>

namespace kalvitone {

std::unique_ptr<WaveImage> lastImage;

namespace {

// The storage of the last render's sample buffer, kept for the next render so that a render of
// the same or a shorter sound neither allocates nor touches fresh pages. renderSamples takes it
// (and refills it with zeros); renderSound gives it back when the image is built. Its capacity
// is that of the longest sound rendered since the program started.
SampleBuffer sampleStorage;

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
    SampleBuffer buffer = std::move(sampleStorage);
    if (buffer.capacity() < static_cast<size_t>(n))
        SampleBuffer().swap(buffer); // too small: freed first, never held beside the new block
    buffer.assign(static_cast<size_t>(n), 0);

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

    // The service may still read the old image: stop before it is freed or reused, in every
    // mode. Once stopped nothing reads it, so its storage is handed on for the new image.
    std::unique_ptr<WaveImage> released;
    if (lastImage) {
        stopPlayback();
        released = std::move(lastImage);
    }

    lastImage = buildWaveImage(buffer, std::move(released));
    sampleStorage = std::move(buffer);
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
