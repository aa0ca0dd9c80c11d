// Dialog template 36: the help window. The topic buttons down the right, the topic text in a
// black frame, the application icon at the top left. "About" carries the cancel identifier 2
// and "Exit" the OK identifier 1.

#include "resources/DialogTemplate.h"
#include "resources/HelpWindowIds.h"

namespace kalvitone {

namespace {

using K = ControlKind;
using namespace HelpWindowId;

constexpr ControlTemplate controls[] = {
    { About, K::PushButton, "About", 244, 6, 95, 14, true },
    { GettingStarted, K::PushButton, "Getting Started", 244, 24, 95, 14, true },
    { Tips, K::PushButton, "Tips", 244, 42, 95, 14, true },
    { UsingWaveTables, K::PushButton, "Using Wave Tables", 244, 60, 95, 14, true },
    { Harmonics, K::PushButton, "Harmonics", 244, 78, 95, 14, true },
    { UsingWithOtherApps, K::PushButton, "Using With Other Apps", 244, 95, 95, 14, true },
    { FrequencyModulation, K::PushButton, "Frequency Modulation (FM)", 244, 113, 95, 14, true },
    { SpecialEffects, K::PushButton, "Special Effects", 244, 132, 95, 14, true },
    { LegalStuff, K::PushButton, "Legal Stuff", 244, 150, 95, 14, true },
    { Exit, K::DefaultPushButton, "Exit", 244, 169, 95, 14, true },
    { TopicText, K::TextWrapped, "Kalvitone 1.0", 34, 10, 199, 168, false },
    { NoControlId, K::BlackFrame, "", 29, 6, 210, 177, false },
    { NoControlId, K::Icon, "", 4, 9, 18, 20, false },
};

constexpr DialogTemplate helpWindow { 36, "Kalvitone 1.0 Help", 346, 191, false, controls };

} // namespace

const DialogTemplate& helpWindowTemplate() { return helpWindow; }

} // namespace kalvitone
