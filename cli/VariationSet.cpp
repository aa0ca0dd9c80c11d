/*
 * Builds the JSON text that lists a sound's variations: one object with the sound's name and an
 * array holding one line per entry, in the order given.
 */
#include "cli/VariationSet.h"

#include "cli/LevelJson.h"

namespace kalvitone::cli {

std::string variationSetJson(const std::string& sound, const std::vector<VariationEntry>& entries)
{
    std::string text = "{\"sound\":" + jsonString(sound) + ",\"variations\":[\n";
    // Each entry but the last ends in a comma; with no entries the array is empty and the text
    // still valid JSON.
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
    return text + "]}\n";
}

} // namespace kalvitone::cli
