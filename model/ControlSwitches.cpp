// The check boxes and radio groups of the main window and the fields behind them.

#include "model/ControlTable.h"

#include <array>

namespace kalvitone {

namespace {

template <size_t Index>
int32_t& harmonicOnField(SoundParameters& p)
{
    return p.harmonicOn[Index];
}

constexpr std::array<CheckBoxControl, 19> checkBoxTable = {{
    {1030, [](SoundParameters& p) -> int32_t& { return p.envelopeOn; }, false},
    {1035, [](SoundParameters& p) -> int32_t& { return p.fmOn; }, false},
    {1069, [](SoundParameters& p) -> int32_t& { return p.fmLogOn; }, false},
    {1071, [](SoundParameters& p) -> int32_t& { return p.fmAutoOn; }, false},
    {2000, harmonicOnField<0>, false},
    {2001, harmonicOnField<1>, false},
    {2002, harmonicOnField<2>, false},
    {2003, harmonicOnField<3>, false},
    {2004, harmonicOnField<4>, false},
    {2005, harmonicOnField<5>, false},
    {2006, harmonicOnField<6>, false},
    {2007, harmonicOnField<7>, false},
    {1008, [](SoundParameters& p) -> int32_t& { return p.mono; }, true}, // "Stereo"
    {1061, [](SoundParameters& p) -> int32_t& { return p.outputFilterOn; }, false},
    {29, [](SoundParameters& p) -> int32_t& { return p.boostOn; }, false},
    {1046, [](SoundParameters& p) -> int32_t& { return p.distortionOn; }, false},
    {37, [](SoundParameters& p) -> int32_t& { return p.noiseOn; }, false},
    {1047, [](SoundParameters& p) -> int32_t& { return p.echoOn; }, false},
    {27, [](SoundParameters& p) -> int32_t& { return p.loopOn; }, false},
}};

constexpr std::array<RadioGroupControl, 3> radioGroupTable = {{
    {1003, 2, [](SoundParameters& p) -> int32_t& { return p.sampleFormat; }},    // "8 Bit", "16 Bit"
    {1005, 3, [](SoundParameters& p) -> int32_t& { return p.sampleRateIndex; }}, // 11, 22, 44 kHz
    {1200, 3, [](SoundParameters& p) -> int32_t& { return p.frequencyScale; }},  // x10, x100, x1000
}};

} // namespace

std::span<const CheckBoxControl> checkBoxes() { return checkBoxTable; }

const CheckBoxControl* findCheckBox(int32_t boxId)
{
    for (const CheckBoxControl& box : checkBoxTable) {
        if (box.boxId == boxId)
            return &box;
    }
    return nullptr;
}

std::span<const RadioGroupControl> radioGroups() { return radioGroupTable; }

} // namespace kalvitone
