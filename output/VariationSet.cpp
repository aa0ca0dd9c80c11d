/*
 * Builds the numbered names of a set of takes and the JSON text that lists them. Both work only
 * from their arguments, and the list keeps the order of the entries it is given.
 */
#include "output/VariationSet.h"

#include "output/LevelJson.h"

#include <algorithm>

namespace kalvitone {

std::string variationName(const std::string& name, int32_t index, int32_t count)
{
    // The width follows count, so the names of a set sort in order: take 7 of 120 is NAME-007,
    // take 7 of 9 is NAME-07.
    const size_t digits = std::max<size_t>(2, std::to_string(count).size());
    std::string number = std::to_string(index);
    // The min keeps the unsigned subtraction from wrapping when index has more digits than count;
    // the number is then written whole.
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return name + "-" + number;
}

std::string variationSetJson(const std::string& sound, const std::vector<VariationEntry>& entries)
{
    std::string text = "{\"sound\":" + jsonString(sound) + ",\"variations\":[\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const VariationEntry& e = entries[i];
        text += "{\"file\":" + jsonString(e.file) + ",\"document\":" + jsonString(e.document) +
                ",\"seed\":" + std::to_string(e.seed) +
                ",\"pitchSemitones\":" + jsonHundredths(e.pitchSemitones) +
                ",\"levelDb\":" + jsonHundredths(e.levelDb) +
                ",\"durationMs\":" + jsonHundredths(e.measures.durationMs) +
                ",\"integratedLufs\":" + jsonHundredths(e.measures.integratedLufs) +
                ",\"truePeakDbtp\":" + jsonHundredths(e.measures.truePeakDbtp) + "}" +
                (i + 1 < entries.size() ? ",\n" : "\n");
    }
    // The last entry has no comma after it, and an empty set still gives a valid, empty array.
    return text + "]}\n";
}

} // namespace kalvitone
