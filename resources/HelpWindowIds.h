#pragma once
// The control identifiers of the help window (template 36), by name: the template, the help
// topics and the window all name a control through this header. Only constants. "About" carries
// the cancel identifier 2 and "Exit" the OK identifier 1.

#include <cstdint>

namespace kalvitone::HelpWindowId {

constexpr int32_t About = 2, GettingStarted = 11, Tips = 8, UsingWaveTables = 13, Harmonics = 18,
                  UsingWithOtherApps = 20, FrequencyModulation = 22, SpecialEffects = 24, LegalStuff = 26,
                  Exit = 1, TopicText = 1070;

} // namespace kalvitone::HelpWindowId
