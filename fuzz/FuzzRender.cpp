// Fuzzes load-then-render: a document from any bytes is rendered straight away, with whatever
// out-of-range values it holds, then once more after the controls' write-back (what the main
// window does after a load), so that every stage of the engine sees hostile settings.
//
// Checked for every input, besides the sanitizers' own checks: each render ends with a
// well-formed wave image as lastImage, Replay and release work on it, and, where the plain
// reference stages of the engine tests are built in, the image is byte for byte the one the
// reference gives and the noise drew as many random values (the fast stages may take any
// shortcut but must not change a sample, whatever the settings).

#include "engine/RenderPipeline.h"
#include "fuzz/FuzzSupport.h"
#include "model/ControlTable.h"
#include "model/Random.h"
#include "model/SoundDocument.h"

#if KALVITONE_FUZZ_REFERENCE
#include "ReferenceStages.h"
#endif

#include <cstddef>
#include <cstdint>
#include <span>

using namespace kalvitone;

namespace {

void renderAndCheck()
{
    randomState = RandomStartState;
    renderSound(RenderMode::Play);
    const uint32_t randomAfter = randomState;
    // An allocation that fails leaves no image; every other render leaves a well-formed one.
    if (!lastImage)
        return;
    fuzz::checkWaveImage(*lastImage);
#if KALVITONE_FUZZ_REFERENCE
    randomState = RandomStartState;
    const std::vector<uint8_t> expected = reference::waveImageBytes(reference::renderSamples());
    KALVITONE_FUZZ_CHECK(randomState == randomAfter);
    KALVITONE_FUZZ_CHECK(lastImage->bytes == expected);
#else
    (void)randomAfter;
#endif
    replayLastImage();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareEngine();
    fuzz::startFresh(soundParameters);
    if (!readDocument(std::span<const uint8_t>(data, size), soundParameters).ok)
        return 0;

    renderAndCheck();
    writeBackScrollBarFields(soundParameters);
    renderAndCheck();
    releaseLastImage();
    KALVITONE_FUZZ_CHECK(!lastImage);
    return 0;
}
