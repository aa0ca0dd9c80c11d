#include "exchange/SoundData.h"

#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"
#include "model/CurveTable.h"

#include <algorithm>
#include <string_view>

namespace kalvitone {

SoundDataForm soundDataForm(std::span<const uint8_t> bytes)
{
    // A document's settings may hold any bytes, "#kvt1:" too: its magic decides first.
    uint8_t magic[4];
    storeLe32(magic, CurveStreamMagic);
    if (bytes.size() >= 4 && std::equal(magic, magic + 4, bytes.begin()))
        return SoundDataForm::Document;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '{')
        return SoundDataForm::Json;
    // "kvt" alone is enough: a text of another version or a mistyped prefix gets the text's
    // own sentence rather than a document's.
    if (isSoundText(text) ||
        text.substr(first == std::string_view::npos ? text.size() : first).starts_with("kvt"))
        return SoundDataForm::Text;
    return SoundDataForm::Document;
}

DocumentReadResult readSoundData(std::span<const uint8_t> bytes, SoundParameters& into)
{
    const SoundDataForm form = soundDataForm(bytes);
    if (form != SoundDataForm::Document && bytes.size() > MaxSoundDataSize)
        return {false, "this is longer than any sound text or JSON sound document (more than 1 MiB)"};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    switch (form) {
    case SoundDataForm::Json: return readSoundJson(text, into);
    case SoundDataForm::Text: return readSoundText(text, into);
    case SoundDataForm::Document: break;
    }
    DocumentReadResult read = readDocument(bytes, into);
    if (!read.ok)
        read.problem = "not a sound document: " + read.problem;
    return read;
}

} // namespace kalvitone
