// The check boxes and radio groups of the main window and the fields behind them.

#include "model/ControlTable.h"

#include <array>

namespace kalvitone {

namespace {

using namespace MainWindowId;
using P = SoundParameters;

// Stereo is the one inverted row, because its field is mono: a tick stands for mono 0. The
// harmonic rows pair identifier HarmonicOn0 + i with element i of one array, so the eight
// identifiers must stay consecutive.
constexpr std::array<CheckBoxControl, 19> checkBoxTable = {{
    {EnvelopeOn, fieldRef(&P::envelopeOn), false},
    {FmOn, fieldRef(&P::fmOn), false},
    {FmLog, fieldRef(&P::fmLogOn), false},
    {FmAuto, fieldRef(&P::fmAutoOn), false},
    {HarmonicOn0 + 0, fieldRef(&P::harmonicOn, 0), false},
    {HarmonicOn0 + 1, fieldRef(&P::harmonicOn, 1), false},
    {HarmonicOn0 + 2, fieldRef(&P::harmonicOn, 2), false},
    {HarmonicOn0 + 3, fieldRef(&P::harmonicOn, 3), false},
    {HarmonicOn0 + 4, fieldRef(&P::harmonicOn, 4), false},
    {HarmonicOn0 + 5, fieldRef(&P::harmonicOn, 5), false},
    {HarmonicOn0 + 6, fieldRef(&P::harmonicOn, 6), false},
    {HarmonicOn0 + 7, fieldRef(&P::harmonicOn, 7), false},
    {Stereo, fieldRef(&P::mono), true},
    {OutputFilterOn, fieldRef(&P::outputFilterOn), false},
    {Boost, fieldRef(&P::boostOn), false},
    {Distortion, fieldRef(&P::distortionOn), false},
    {NoiseOn, fieldRef(&P::noiseOn), false},
    {EchoOn, fieldRef(&P::echoOn), false},
    {Loop, fieldRef(&P::loopOn), false},
}};

// Since a field holds an offset, the identifiers within a group must be consecutive and in the
// order of the field's values: frequencyScale 1 marks ScaleX10 + 1, the "x100" button.
constexpr std::array<RadioGroupControl, 3> radioGroupTable = {{
    {Bits8, 2, fieldRef(&P::sampleFormat)},        // "8 Bit", "16 Bit"
    {Rate11kHz, 3, fieldRef(&P::sampleRateIndex)}, // 11, 22, 44 kHz
    {ScaleX10, 3, fieldRef(&P::frequencyScale)},   // x10, x100, x1000
}};

} // namespace

std::span<const CheckBoxControl> checkBoxes() { return checkBoxTable; }

// The result points into the constant table, so it stays valid for the whole run and nobody frees
// it.
const CheckBoxControl* findCheckBox(int32_t boxId)
{
    for (const CheckBoxControl& box : checkBoxTable) {
        if (box.boxId == boxId)
            return &box;
    }
    return nullptr;
}

bool isTicked(const CheckBoxControl& box, const SoundParameters& params)
{
    const int32_t value = box.field.in(params);
    // Any non-zero value counts as set, so a field of 5 ticks an ordinary box and leaves Stereo
    // unticked.
    return box.inverted ? value == 0 : value != 0;
}

std::span<const RadioGroupControl> radioGroups() { return radioGroupTable; }

} // namespace kalvitone
