// The names of the main window's controls, as one table in the window's reading order.

#include "model/ControlNames.h"

#include "model/SoundParameters.h"
#include "resources/MainWindowIds.h"

#include <array>
#include <vector>

namespace kalvitone {

namespace {

namespace Id = MainWindowId;
using K = ParameterKind;

constexpr std::string_view BaseWaveform = "Base Waveform", Envelope = "Envelope",
                           Modulation = "Frequency Modulation (FM)", Harmonics = "Harmonics",
                           Output = "Output", Noise = "Noise Generator", Echo = "Echo",
                           Resolution = "Resolution";

// One group of radio buttons. A button's id is firstId plus its place in captions, so the ids of a
// group must be consecutive and the captions in the same order.
struct Choice {
    int32_t firstId;
    std::array<std::string_view, 3> captions; // empty past the group's last button
};

// clang-format off
constexpr Choice choices[] = {
    { Id::ScaleX10, { "x10", "x100", "x1000" } },
    { Id::Bits8, { "8 Bit", "16 Bit", "" } },
    { Id::Rate11kHz, { "11 kHz", "22 kHz", "44 kHz" } },
};

// Each row ties a curve's pane to the button that changes it, so controlName can answer for either
// id.
constexpr CurvePane panes[] = {
    { Id::WavePane, Id::ChangeWave, "Base waveform curve", "Change base waveform",
      "One period of the base waveform; Change opens it in the curve editor." },
    { Id::EnvelopePane, Id::ChangeEnvelope, "Envelope curve", "Change envelope",
      "The loudness over the length of the sound; Change opens it in the curve editor." },
    { Id::FmPane, Id::ChangeFm, "FM curve", "Change FM curve",
      "The pitch over the length of the sound, between FM minimum and maximum; Change opens it in the curve editor." },
};

// clang-format on

std::vector<ParameterControl> buildTable()
{
    // clang-format off
    std::vector<ParameterControl> table = {
        { Id::BaseFrequencyBar, K::ScrollBar, "Base frequency", BaseWaveform },
        { Id::ScaleX10, K::Choice, "Frequency scale", BaseWaveform },
        { Id::DurationBar, K::ScrollBar, "Duration", Envelope },
        { Id::EnvelopeOn, K::CheckBox, "Envelope on", Envelope },
        { Id::FmMinBar, K::ScrollBar, "FM minimum", Modulation },
        { Id::FmMaxBar, K::ScrollBar, "FM maximum", Modulation },
        { Id::FmLog, K::CheckBox, "Log", Modulation },
        { Id::FmOn, K::CheckBox, "FM on", Modulation },
        { Id::FmAuto, K::CheckBox, "Auto", Modulation },
        { Id::FmAutoRateBar, K::ScrollBar, "FM Auto rate", Modulation },
        { Id::FmAutoRangeBar, K::ScrollBar, "FM Auto range", Modulation },
    };
    // The harmonics' rows are made here, between the modulation and output controls, to keep the
    // reading order. The ids of each kind must run on without gaps: i = 2 gives "Harmonic 3 on"
    // the id HarmonicOn0 + 2.
    for (int32_t i = 0; i < HarmonicCount; ++i) {
        const std::string row = "Harmonic " + std::to_string(i + 1);
        table.push_back({ Id::HarmonicOn0 + i, K::CheckBox, row + " on", Harmonics });
        table.push_back({ Id::HarmonicMultiplierBar0 + i, K::ScrollBar, row + " multiple", Harmonics });
        table.push_back({ Id::HarmonicVolumeBar0 + i, K::ScrollBar, row + " level", Harmonics });
    }
    // Kept apart from the first list only because the harmonics' rows, made in a loop, come
    // between the two.
    const ParameterControl rest[] = {
        { Id::VolumeBar, K::ScrollBar, "Volume", Output },
        { Id::Stereo, K::CheckBox, "Stereo", Output },
        { Id::StereoDirectionBar, K::ScrollBar, "Stereo direction", Output },
        { Id::OutputFilterOn, K::CheckBox, "Filter", Output },
        { Id::OutputFilterBar, K::ScrollBar, "Output filter", Output },
        { Id::Boost, K::CheckBox, "Boost", Output },
        { Id::Distortion, K::CheckBox, "Distortion", Output },
        { Id::NoiseMixBar, K::ScrollBar, "Noise mix", Noise },
        { Id::NoiseRateBar, K::ScrollBar, "Noise rate", Noise },
        { Id::NoiseOn, K::CheckBox, "Noise on", Noise },
        { Id::NoiseFilterBar, K::ScrollBar, "Noise filter", Noise },
        { Id::EchoCountBar, K::ScrollBar, "Echo count", Echo },
        { Id::EchoDelayBar, K::ScrollBar, "Echo delay", Echo },
        { Id::EchoOn, K::CheckBox, "Echo on", Echo },
        { Id::EchoMixBar, K::ScrollBar, "Echo mix", Echo },
        { Id::Bits8, K::Choice, "Sample format", Resolution },
        { Id::Rate11kHz, K::Choice, "Sample rate", Resolution },
        { Id::Loop, K::CheckBox, "Loop", {} },
    };
    // clang-format on
    table.insert(table.end(), std::begin(rest), std::end(rest));
    return table;
}

} // namespace

// The table is built on the first call and not changed afterwards, so the span stays valid for
// later use. The initialisation of a local static is thread-safe, so first calls from several
// threads still build one table.
std::span<const ParameterControl> parameterControls()
{
    // Never destroyed: a caller may still read it while the process exits.
    static const std::vector<ParameterControl>& table = *new std::vector<ParameterControl>(buildTable());
    return table;
}

// The caption of the button `offset` places after the first of its group. An unknown group, an
// offset outside 0..2 and the unused third place of a two-button group all give an empty view, so
// a caller can count offsets up until the caption is empty.
std::string_view choiceCaption(int32_t firstId, int32_t offset)
{
    for (const Choice& choice : choices) {
        // The sign is tested before the offset is used as an index: a negative one cast to size_t
        // would become a huge index.
        if (choice.firstId == firstId && offset >= 0 && offset < int32_t(choice.captions.size()))
            return choice.captions[size_t(offset)];
    }
    return {};
}

std::span<const CurvePane> curvePanes() { return panes; }

// Looks the id up in three places in turn: the parameter controls, the single radio buttons, then
// the curve panes with their change buttons. The first match wins, and an id found in none of them
// gives an empty string.
std::string controlName(int32_t id)
{
    for (const ParameterControl& control : parameterControls()) {
        // A radio group's own name belongs to the group, not to its first button.
        if (control.id == id && control.kind != K::Choice)
            return control.name;
    }
    // Radio buttons go by their captions. The id ScaleX10 was passed over above as a group and
    // matches here at offset 0, giving "x10"; Bits8 + 1 gives "16 Bit".
    for (const Choice& choice : choices) {
        for (size_t offset = 0; offset < choice.captions.size(); ++offset) {
            // The test for an empty caption keeps a two-button group from claiming the id after
            // its last button: without it, Bits8 + 2 would return an empty name here and the panes
            // would not be searched.
            if (choice.firstId + int32_t(offset) == id && !choice.captions[offset].empty())
                return std::string(choice.captions[offset]);
        }
    }
    for (const CurvePane& pane : panes) {
        if (pane.paneId == id)
            return std::string(pane.name);
        if (pane.changeId == id)
            return std::string(pane.changeName);
    }
    return {};
}

} // namespace kalvitone
