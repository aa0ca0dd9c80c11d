/*
 * Looks an error message up by its exact text in a fixed table and joins the plain explanation
 * found there with the technical detail.
 */
#include "platform/ErrorWording.h"

#include "platform/SoundService.h"

#include <iterator>

namespace kalvitone::platform {

namespace {

struct Explanation {
    // Matched whole and by case, so rewording a message where it is raised drops its explanation
    // until the entry here follows.
    const char* message;
    const char* plain;
};

// clang-format off
constexpr Explanation explanations[] = {
    { "Invalid file format!",
      "This file is not a Kalvitone sound document, or it has been damaged. The sound was left as it was." },
    { "Not a valid table format!",
      "This file is not a Kalvitone curve table, or it has been damaged. The curve was left as it was." },
    { "Could not open the read file!", "The file could not be read. Nothing was changed." },
    { "Could not open the write file!",
      "The file could not be written. Any file that was there before is unchanged." },
    { "Could not open clipboard!",
      "Another program is holding the clipboard. The sound was made; press Copy again in a moment." },
    { SoundService::DeviceFailureText,
      "No sound can be played right now: the sound system did not answer. Play again once it runs." },
    { "Could not encode the sound!", "The sound could not be turned into that file format. No file was written." },
    { "Could not reopen the last sound!",
      "The sound kept from the last time you quit is damaged. The sound was left as it was." },
};
// clang-format on

} // namespace

std::string plainExplanation(const std::string& text)
{
    for (const Explanation& entry : explanations) {
        if (text == entry.message)
            return entry.plain;
    }
    // Empty means no explanation, which errorInformativeText relies on to leave out the separator.
    return {};
}

std::string errorInformativeText(const std::string& text, const std::string& detail)
{
    std::string informative = plainExplanation(text);
    if (!detail.empty()) {
        // The blank line only stands between two parts: an unlisted message with the detail "byte
        // 12" gives just "Details: byte 12", and without a detail an empty string.
        if (!informative.empty())
            informative += "\n\n";
        informative += "Details: " + detail;
    }
    return informative;
}

} // namespace kalvitone::platform
