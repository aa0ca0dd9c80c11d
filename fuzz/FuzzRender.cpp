// Fuzzes load-then-render: a document from any bytes is rendered straight away, with whatever
// out-of-range values it holds, then once more after the controls' write-back (what the main
// window does after a load), so that every stage of the engine sees hostile settings.
//
// Each render is held to a budget of work, so that the fuzzer tries many inputs a second rather
// than one every few seconds (the threaded one too, see threadsWithinBudget): the engine bounds the work of any settings (at most 4096 smoothing
// passes and 1000 echoes over at most 441000 samples, under a second in a normal build), but the
// sanitizers, the coverage feedback and the reference comparison make that many times slower,
// and most inputs inherit such values from their parents. Where the passes and echoes of an
// input times its sample count exceed the budget, the render uses a shorter durationMs that
// fits; every other setting, however far out of range, reaches the stages as it stands, and
// inputs within the budget render exactly as loaded.
//
// Checked for every input, besides the sanitizers' own checks: each render ends with a
// well-formed wave image as lastImage, Replay and release work on it, and the image is byte for
// byte the one the plain reference stages of the engine tests give, with as many random values
// drawn by the noise (the fast stages may take any shortcut but must not change a sample,
// whatever the settings).

#include "engine/Effects.h"
#include "fuzz/FuzzSupport.h"
#include "model/ControlTable.h"
#include "model/Random.h"
#include "model/SoundDocument.h"
#include "program/RenderSound.h"

#include "tests/support/reference/ReferenceStages.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

using namespace kalvitone;

namespace {

void renderAndCheck()
{
    fuzz::fitWorkBudget(soundParameters);
    randomState = RandomStartState;
    renderSound(RenderMode::Play);
    const uint32_t randomAfter = randomState;
    // An allocation that fails leaves no image; every other render leaves a well-formed one.
    if (!lastImage)
        return;
    fuzz::checkWaveImage(*lastImage);
    randomState = RandomStartState;
    const std::vector<uint8_t> expected = reference::waveImageBytes(reference::renderSamples());
    KALVITONE_FUZZ_CHECK(randomState == randomAfter);
    KALVITONE_FUZZ_CHECK(lastImage->bytes == expected);
    replayLastImage();

    // The same render split into ranges on the engine's worker threads, however short the
    // sound: the fuzzed sounds are shorter than the ones the program threads. Only where the
    // ranges' margins keep it within the budget (with output filter passes in the hundreds
    // and more they would cost many times the render itself).
    RenderContext threaded;
    threaded.threads = fuzz::threadsWithinBudget(soundParameters, 2 + static_cast<int>(expected.size() % 7));
    if (threaded.threads == 0)
        return;
    threaded.minimumThreadedWork = 0;
    try {
        KALVITONE_FUZZ_CHECK(renderFreshImage(soundParameters, threaded).bytes == expected);
    } catch (const std::bad_alloc&) {
        // Out of memory: nothing to compare.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
