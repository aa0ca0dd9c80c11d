// Fuzzes the sound document loader with any bytes a file may hold.
//
// Checked for every input, besides the sanitizers' own checks:
// - a refused document changes nothing in the set;
// - an accepted one writes back as exactly 1100 bytes that load again into the same set;
// - the controls' write-back after the load brings every bar-backed field into its bar's range
//   (checked by loading the written-back set again: a second write-back changes nothing).

#include "fuzz/FuzzSupport.h"
#include "model/ControlTable.h"
#include "model/SoundDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace kalvitone;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SoundParameters params;
    fuzz::startFresh(params);
    const SoundParameters before = params;

    const DocumentReadResult result = readDocument(std::span<const uint8_t>(data, size), params);
    if (!result.ok) {
        KALVITONE_FUZZ_CHECK(params == before);
        KALVITONE_FUZZ_CHECK(!result.problem.empty());
        return 0;
    }

    const std::vector<uint8_t> written = writeDocument(params);
    KALVITONE_FUZZ_CHECK(written.size() == DocumentSize);
    SoundParameters reloaded;
    fuzz::startFresh(reloaded);
    KALVITONE_FUZZ_CHECK(readDocument(written, reloaded).ok);
    KALVITONE_FUZZ_CHECK(reloaded == params);

    writeBackScrollBarFields(params);
    SoundParameters again = params;
    writeBackScrollBarFields(again);
    KALVITONE_FUZZ_CHECK(again == params);
    return 0;
}
