#pragma once
// What the sound's controls are called and where they sit: for every control of the main window
// that sets a field, the name a screen reader speaks ("Base frequency", "Harmonic 3 level",
// "Stereo") and the group box it sits in ("Base Waveform"); the names of the radio groups and of
// their buttons; the names and descriptions of the three curve panes. The window names its
// widgets from here and the C library hands the same names to other front ends (the web page),
// so a control is called the same everywhere. Harmonic rows are numbered from 1, as the user
// counts. Texts are UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalvitone {

enum class ParameterKind {
    ScrollBar, // a scroll bar of model/ControlTable
    CheckBox,  // a check box of the table
    Choice,    // a radio group of the table, by its first button's identifier
};

struct ParameterControl {
    int32_t id; // the scroll bar's, the check box's or the group's first button's
    ParameterKind kind;
    std::string name;       // "Base frequency", "Harmonic 3 on", "Sample rate"
    std::string_view group; // the group box's title without its colon; empty beside Play (Loop)
};

// Every control that sets a field, group by group in the window's reading order: Base Waveform,
// Envelope, Frequency Modulation (FM), Harmonics (row by row: on, multiple, level), Output,
// Noise Generator, Echo, Resolution, then Loop.
std::span<const ParameterControl> parameterControls();

// The spoken name of control `id`: a parameter control's name above, a radio button's caption
// ("8 Bit", "x100"), a curve pane's or its Change button's name ("Envelope curve", "Change
// envelope"); empty for any other identifier.
std::string controlName(int32_t id);

// The caption of button `offset` of the radio group whose first button is `firstId` ("11 kHz");
// empty beyond the group.
std::string_view choiceCaption(int32_t firstId, int32_t offset);

// The three curves in the order of the document: the base waveform, the envelope, the FM curve.
struct CurvePane {
    int32_t paneId;
    int32_t changeId;
    std::string_view name;        // "Base waveform curve"
    std::string_view changeName;  // its Change button's, "Change base waveform"
    std::string_view description; // what the pane shows
};
std::span<const CurvePane> curvePanes();

} // namespace kalvitone
