// The program's render state: its context, its last image and the deliveries of renderSound.

#include "program/RenderSound.h"

#include "files/SoundFile.h"
#include "model/Random.h"

#include <chrono>
#include <new>
#include <utility>

namespace kalvitone {

std::unique_ptr<WaveImage> lastImage;
int64_t lastRenderMicroseconds = 0;

namespace {

// The working state of the program's renders (renderSound). Its sample storage has the
// capacity of the longest sound rendered since the program started; its random state starts
// each render as noiseStart says.
RenderContext programContext;
NoiseStart noiseStart = NoiseStart::Continue;
LoopImageMaker loopImageMaker;
// What the looping play of lastImage plays when the maker gave an image; freed only after a stop.
std::unique_ptr<WaveImage> loopImage;

// Plays lastImage, or the image the loop maker gives for it. The caller has stopped playback.
void playLastImage()
{
    loopImage.reset();
    if (!soundParameters.loopOn) {
        deliveryServices().playSound(lastImage.get(), SoundFlags::PlayOnce);
        return;
    }
    if (loopImageMaker)
        loopImage = loopImageMaker(*lastImage);
    deliveryServices().playSound(loopImage ? loopImage.get() : lastImage.get(), SoundFlags::PlayLooping);
}

} // namespace

void renderSound(RenderMode mode, const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    SampleBuffer buffer;
    const bool continues = noiseStart == NoiseStart::Continue;
    programContext.randomState = continues ? randomState : RandomStartState;
    try {
        buffer = renderSamples(soundParameters, programContext);
    } catch (const std::bad_alloc&) {
        // Out of memory for the buffer or a stage's temporary buffer: the render is abandoned
        // before anything is released, so the old image stays (and keeps playing). What the
        // noise drew before that stays drawn.
        if (continues)
            randomState = programContext.randomState;
        return;
    }
    if (continues)
        randomState = programContext.randomState;

    // The service may still read the old image: stop before it is freed or reused, in every
    // mode. Once stopped nothing reads it, so its storage is handed on for the new image.
    std::unique_ptr<WaveImage> released;
    if (lastImage) {
        stopPlayback();
        released = std::move(lastImage);
    }

    lastImage = buildWaveImage(buffer, soundParameters, std::move(released));
    programContext.sampleStorage = std::move(buffer);
    if (!lastImage)
        return;

    switch (mode) {
    case RenderMode::Play: playLastImage(); break;
    case RenderMode::Clipboard: copyToClipboard(*lastImage); break;
    case RenderMode::File: writeWaveFile(*lastImage, path); break;
    case RenderMode::ImageOnly: break;
    }
    lastRenderMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
}

void setRenderThreads(int threads) { programContext.threads = threads; }

RenderContext& programRenderContext() { return programContext; }

void setNoiseStart(NoiseStart start) { noiseStart = start; }

void setLoopImageMaker(LoopImageMaker make) { loopImageMaker = std::move(make); }

void stopPlayback() { deliveryServices().playSound(nullptr, 0); }

void replayLastImage()
{
    if (!lastImage)
        return;
    stopPlayback();
    playLastImage();
}

void releaseLastImage()
{
    stopPlayback();
    loopImage.reset();
    lastImage.reset();
}

void copyToClipboard(const WaveImage& image)
{
    if (!deliveryServices().copyWaveToClipboard(image.bytes))
        deliveryServices().showError("Could not open clipboard!", "");
}

bool writeWaveFile(const WaveImage& image, const std::string& path)
{
    // The image stays as lastImage: the file is written from a copy.
    const SoundFileResult result = writeImageAs(image, path, OutputOptions {}, SoundEncoder {});
    if (!result.ok)
        deliveryServices().showError("Could not open the write file!", result.problem);
    return result.ok;
}

} // namespace kalvitone
