// Fuzzes the JSON sound document reader with any bytes a file or a clipboard may hold.
//
// Checked for every input, besides the sanitizers' own checks:
// - a refused document changes nothing in the set and says why in a sentence;
// - an accepted one loads a set whose own JSON document reads back into the same set, with the
//   same 1100-byte document.

#include "exchange/SoundJson.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kalvitone;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SoundParameters params;
    fuzz::startFresh(params);
    const SoundParameters before = params;

    const DocumentReadResult read = readSoundJson(text, params);
    if (!read.ok) {
        KALVITONE_FUZZ_CHECK(params == before);
        KALVITONE_FUZZ_CHECK(!read.problem.empty());
        return 0;
    }

    const std::string again = soundToJson(params);
    SoundParameters reloaded;
    fuzz::startFresh(reloaded);
    KALVITONE_FUZZ_CHECK(readSoundJson(again, reloaded).ok);
    KALVITONE_FUZZ_CHECK(reloaded == params);
    KALVITONE_FUZZ_CHECK(writeDocument(reloaded) == writeDocument(params));
    return 0;
}
