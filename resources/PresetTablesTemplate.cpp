// Dialog template 35: the preset tables window. Eight shape buttons in two columns, all
// captioned "Sine" here (the window gives them their real captions by the table's kind), the
// sine multiplier's vertical scroll bar with its number above it and its name below, and
// Cancel, the default button, so that Enter cancels.

#include "resources/DialogTemplate.h"
#include "resources/PresetTablesIds.h"

namespace kalvitone {

namespace {

using K = ControlKind;
using namespace PresetTablesId;

constexpr ControlTemplate controls[] = {
    { Cancel, K::DefaultPushButton, "Cancel", 70, 75, 98, 16, true },
    { TriangleOrRampUp, K::PushButton, "Sine", 8, 8, 92, 14, true },
    { SawtoothOrRampDown, K::PushButton, "Sine", 8, 24, 92, 14, true },
    { SquareOrBurst, K::PushButton, "Sine", 8, 40, 92, 14, true },
    { Constant, K::PushButton, "Sine", 8, 56, 92, 14, true },
    { Sine, K::PushButton, "Sine", 104, 8, 92, 14, true },
    { SineSquared, K::PushButton, "Sine", 104, 24, 92, 14, true },
    { SineRoot, K::PushButton, "Sine", 104, 40, 92, 14, true },
    { Random, K::PushButton, "Sine", 104, 56, 92, 14, true },
    { MultiplierBar, K::VerticalScrollBar, "", 212, 15, 9, 43, true },
    // Two lines in its narrow rectangle: the window centres the wrapped text.
    { NoControlId, K::TextWrapped, "Sine Multiplier", 200, 60, 33, 17, false },
    { MultiplierText, K::TextCentre, "Static", 204, 5, 25, 8, false },
};

constexpr DialogTemplate presetTables { 35, "Preset Tables", 240, 97, false, controls };

} // namespace

const DialogTemplate& presetTablesTemplate() { return presetTables; }

} // namespace kalvitone
