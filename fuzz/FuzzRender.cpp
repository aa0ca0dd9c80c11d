// Fuzzes load-then-render: a document from any bytes is rendered straight away, with whatever
// out-of-range values it holds, then once more after the controls' write-back (what the main
// window does after a load), so that every stage of the engine sees hostile settings.
//
// Checked for every input, besides the sanitizers' own checks: each render ends with a
// well-formed wave image as lastImage, and Replay and release work on it.

#include "engine/RenderPipeline.h"
#include "fuzz/FuzzSupport.h"
#include "model/ControlTable.h"
#include "model/Random.h"
#include "model/SoundDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace kalvitone;

namespace {

void renderAndCheck()
{
    randomState = RandomStartState;
    renderSound(RenderMode::Play);
    // An allocation that fails leaves no image; every other render leaves a well-formed one.
    if (lastImage)
        fuzz::checkWaveImage(*lastImage);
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
