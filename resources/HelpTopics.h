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

std::span<const HelpTopic> helpTopics();     // in button order, About first
const char* helpTopicText(int32_t buttonId); // nullptr for an identifier without a topic

// The topic on the program's window around the main controls: the menus, undo, the waveform
// strip, Play on Change, dropped files and the keyboard. It has no button of its own in the help
// window; the Help menu shows it there.
const char* windowHelpText();

} // namespace kalvitone
