#pragma once
// The nine topics of the help window, one fixed text each (UTF-8, paragraphs separated by empty
// lines), by the identifier of the button that shows it. The About topic (button 2) is the one
// the window opens on.

#include <cstdint>
#include <span>

namespace kalvitone {

struct HelpTopic {
    int32_t buttonId;
    const char* text;
};

constexpr int32_t AboutTopicButton = 2;

std::span<const HelpTopic> helpTopics(); // in button order, About first
const char* helpTopicText(int32_t buttonId); // nullptr for an identifier without a topic

} // namespace kalvitone
