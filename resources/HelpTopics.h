#pragma once
// The nine topics of the help window, one fixed text each (UTF-8, paragraphs separated by empty
// lines), by the identifier of the button that shows it (resources/HelpWindowIds.h). The About
// topic is the one the window opens on.

#include <cstdint>
#include <span>

namespace kalvitone {

struct HelpTopic {
    int32_t buttonId;
    const char* text;
};

std::span<const HelpTopic> helpTopics(); // in button order, About first
const char* helpTopicText(int32_t buttonId); // nullptr for an identifier without a topic

} // namespace kalvitone
