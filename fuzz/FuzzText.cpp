// Fuzzes the sound text reader (kvt1:..., or a link that ends in one) with any bytes a
// clipboard, a chat or a command line may hand it.
//
// Checked for every input, besides the sanitizers' own checks:
// - a refused text changes nothing in the set and says why in a sentence;
// - an accepted one decodes to exactly one document, and the set it loads writes a text of its
//   own that decodes to the same document and loads into the same set.

#include "exchange/SoundText.h"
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

    const SoundTextDecode decoded = decodeSoundText(text);
    const DocumentReadResult read = readSoundText(text, params);
    if (!read.ok) {
        KALVITONE_FUZZ_CHECK(params == before);
        KALVITONE_FUZZ_CHECK(!read.problem.empty());
        KALVITONE_FUZZ_CHECK(decoded.ok || decoded.problem == read.problem);
        return 0;
    }
    KALVITONE_FUZZ_CHECK(decoded.ok);
    KALVITONE_FUZZ_CHECK(decoded.document.size() == DocumentSize);
    KALVITONE_FUZZ_CHECK(writeDocument(params) == decoded.document);

    const std::string again = soundToText(params);
    const SoundTextDecode redecoded = decodeSoundText(again);
    KALVITONE_FUZZ_CHECK(redecoded.ok);
    KALVITONE_FUZZ_CHECK(redecoded.document == decoded.document);
    SoundParameters reloaded;
    fuzz::startFresh(reloaded);
    KALVITONE_FUZZ_CHECK(readSoundText(again, reloaded).ok);
    KALVITONE_FUZZ_CHECK(reloaded == params);
    return 0;
}
