// Dialog template 32: the main window. Every control with its identifier, kind, caption and
// rectangle in dialog units, in template order (which is also the keyboard focus order).
// Group boxes come first in each group; the builder puts them beneath the other controls.

#include "resources/DialogTemplate.h"
#include "resources/MainWindowIds.h"

namespace kalvitone {

namespace {

using K = ControlKind;
using namespace MainWindowId;
// A short name for -1 that keeps the rows below narrow. Group boxes and fixed captions such as
// "Min:" share it, so it does not tell one control from another: code that must find or change a
// control at run time needs a real identifier for it. The value is negative, so it cannot coincide
// with the identifiers in MainWindowId, which are all positive.
constexpr int32_t None = NoControlId;

// Harmonic row i (0..7) sits 12 units below row i - 1.
constexpr int32_t row(int32_t i) { return 158 + 12 * i; }

// Expands to the five controls of one row, with no comma after the last, so each use in the array
// supplies its own. Pass a plain number: i is pasted into sums. Row 5 gets identifiers 2005, 2015,
// 2025, 2035 and 2045 at y = 158 + 60 = 218, its check box one unit higher. Its multiplier label
// is 11 units high instead of 8 and ends at 229, just above row 6 at 230. The identifier bases lie
// 10 apart, so an eleventh row would run into the next series: 2000 + 10 is already the first
// multiplier bar.
#define KALVITONE_HARMONIC_ROW(i)                                                                    \
    { HarmonicOn0 + i, K::CheckBox, "", 17, row(i) - 1, 12, 11, true },                              \
        { HarmonicMultiplierBar0 + i, K::HorizontalScrollBar, "", 30, row(i), 48, 8, false },        \
        { HarmonicMultiplierLabel0 + i, K::TextLeft, "", 81, row(i), 21, (i) == 5 ? 11 : 8, false }, \
        { HarmonicVolumeBar0 + i, K::HorizontalScrollBar, "", 102, row(i), 56, 8, false },           \
    {                                                                                                \
        HarmonicVolumeLabel0 + i, K::TextLeft, "", 161, row(i), 21, 8, false                         \
    }

// Label texts are placeholders: InitControls replaces every one before the window is painted.
constexpr ControlTemplate controls[] = {
    // Commands first: Play >>, the default button, also takes the focus when the window opens,
    // so Enter plays the sound.
    { Play, K::DefaultPushButton, "Play >>", 321, 72, 58, 24, true },
    { Replay, K::PushButton, "Replay", 321, 98, 30, 12, true },
    { Loop, K::CheckBox, "Loop", 323, 113, 28, 10, true },
    { Stop, K::PushButton, "Stop", 353, 98, 25, 26, true },
    { Copy, K::PushButton, "Copy", 321, 126, 58, 14, true },
    { Help, K::PushButton, "Help", 321, 142, 58, 14, true },
    { Clear, K::PushButton, "Clear", 321, 158, 58, 14, true },
    { Exit, K::PushButton, "Exit", 321, 174, 58, 14, true },
    { Save, K::PushButton, "Save...", 195, 247, 58, 12, true },
    { Load, K::PushButton, "Load...", 258, 247, 58, 12, true },
    { Export, K::PushButton, "Export...", 321, 247, 58, 12, true },

    // Base Waveform
    { None, K::GroupBox, "Base Waveform", 5, 4, 184, 60, false },
    { BaseFrequencyBar, K::HorizontalScrollBar, "", 11, 16, 82, 10, false },
    { BaseFrequencyLabel, K::TextRight, "", 49, 29, 44, 8, false },
    { ScaleX10, K::RadioButton, "x10", 13, 28, 25, 10, false },
    { ScaleX100, K::RadioButton, "x100", 13, 38, 25, 10, false },
    { ScaleX1000, K::RadioButton, "x1000", 13, 48, 30, 10, false },
    { ChangeWave, K::PushButton, "Change >>", 53, 40, 40, 15, true },
    { WavePane, K::FramedPane, "", 97, 16, 86, 40, false },

    // Envelope
    { None, K::GroupBox, "Envelope", 195, 4, 184, 60, false },
    { DurationBar, K::HorizontalScrollBar, "", 200, 27, 85, 10, false },
    { DurationLabel, K::TextRight, "", 221, 17, 65, 8, false },
    { EnvelopeOn, K::CheckBox, "", 203, 48, 11, 10, true },
    { ChangeEnvelope, K::PushButton, "Change >>", 245, 40, 40, 15, true },
    { EnvelopePane, K::FramedPane, "", 289, 16, 84, 40, false },

    // Frequency Modulation (FM)
    { None, K::GroupBox, "Frequency Modulation (FM)", 5, 68, 184, 72, false },
    { None, K::TextRight, "Min:", 10, 81, 17, 7, false },
    { FmMinBar, K::HorizontalScrollBar, "", 29, 81, 40, 8, false },
    { FmMinLabel, K::TextLeft, "", 72, 81, 24, 8, false },
    { None, K::TextRight, "Max:", 9, 92, 18, 7, false },
    { FmMaxBar, K::HorizontalScrollBar, "", 29, 92, 40, 8, false },
    { FmMaxLabel, K::TextLeft, "", 72, 92, 24, 8, false },
    { FmLog, K::CheckBox, "Log", 29, 105, 25, 10, true },
    { ChangeFm, K::PushButton, "Change >>", 55, 105, 40, 15, true },
    { FmPane, K::FramedPane, "", 99, 81, 84, 40, false },
    { FmOn, K::CheckBox, "", 13, 124, 12, 10, true },
    { FmAuto, K::CheckBox, "Auto", 29, 124, 25, 10, true },
    { FmAutoRateBar, K::HorizontalScrollBar, "", 57, 125, 40, 8, false },
    { FmAutoRateLabel, K::TextLeft, "", 100, 125, 11, 9, false },
    { FmAutoRangeBar, K::HorizontalScrollBar, "", 117, 125, 40, 8, false },
    { FmAutoRangeLabel, K::TextLeft, "", 161, 125, 24, 10, false },

    // Harmonics
    { None, K::GroupBox, "Harmonics", 5, 145, 184, 114, false },
    KALVITONE_HARMONIC_ROW(0),
    KALVITONE_HARMONIC_ROW(1),
    KALVITONE_HARMONIC_ROW(2),
    KALVITONE_HARMONIC_ROW(3),
    KALVITONE_HARMONIC_ROW(4),
    KALVITONE_HARMONIC_ROW(5),
    KALVITONE_HARMONIC_ROW(6),
    KALVITONE_HARMONIC_ROW(7),

    // Output
    { None, K::GroupBox, "Output", 195, 68, 120, 64, false },
    { None, K::TextRight, "Volume:", 203, 81, 33, 7, false },
    { VolumeBar, K::HorizontalScrollBar, "", 239, 81, 48, 8, false },
    { VolumeLabel, K::TextLeft, "", 290, 81, 21, 7, false },
    { Stereo, K::CheckBox, "Stereo", 207, 92, 32, 10, true },
    { StereoDirectionBar, K::HorizontalScrollBar, "", 239, 93, 48, 8, false },
    { StereoDirectionLabel, K::TextLeft, "", 290, 92, 21, 8, false },
    { OutputFilterOn, K::CheckBox, "Filter", 207, 104, 28, 10, true },
    { OutputFilterBar, K::HorizontalScrollBar, "", 239, 105, 48, 8, false },
    { OutputFilterLabel, K::TextLeft, "", 290, 105, 21, 7, false },
    { Boost, K::CheckBox, "Boost", 207, 116, 32, 10, true },
    { Distortion, K::CheckBox, "Distortion", 255, 116, 43, 10, true },

    // Noise Generator
    { None, K::GroupBox, "Noise Generator", 195, 137, 120, 51, false },
    { None, K::TextRight, "Mix:", 215, 149, 21, 8, false },
    { NoiseMixBar, K::HorizontalScrollBar, "", 239, 149, 48, 8, false },
    { NoiseMixLabel, K::TextLeft, "", 290, 149, 21, 8, false },
    { None, K::TextRight, "Rate:", 215, 160, 21, 8, false },
    { NoiseRateBar, K::HorizontalScrollBar, "", 239, 160, 48, 8, false },
    { NoiseRateLabel, K::TextLeft, "", 290, 160, 21, 8, false },
    { NoiseOn, K::CheckBox, "", 203, 172, 12, 10, true },
    { None, K::TextRight, "Filter:", 215, 171, 21, 8, false },
    { NoiseFilterBar, K::HorizontalScrollBar, "", 239, 171, 48, 8, false },
    { NoiseFilterLabel, K::TextLeft, "", 290, 171, 21, 8, false },

    // Echo
    { None, K::GroupBox, "Echo", 195, 192, 96, 51, false },
    { None, K::TextRight, "No:", 212, 204, 20, 7, false },
    { EchoCountBar, K::HorizontalScrollBar, "", 235, 204, 34, 8, false },
    { EchoCountLabel, K::TextLeft, "", 272, 204, 16, 8, false },
    { None, K::TextRight, "Delay:", 205, 215, 27, 9, false },
    { EchoDelayBar, K::HorizontalScrollBar, "", 235, 215, 34, 8, false },
    { EchoDelayLabel, K::TextLeft, "", 272, 215, 16, 8, false },
    { EchoOn, K::CheckBox, "", 203, 228, 12, 10, true },
    { None, K::TextRight, "Mix:", 215, 226, 17, 9, false },
    { EchoMixBar, K::HorizontalScrollBar, "", 235, 225, 34, 8, false },
    { EchoMixLabel, K::TextLeft, "", 272, 225, 16, 8, false },

    // Resolution
    { None, K::GroupBox, "Resolution:", 295, 192, 84, 51, false },
    { Bits8, K::RadioButton, "8 Bit", 303, 204, 28, 10, false },
    { Bits16, K::RadioButton, "16 Bit", 303, 216, 32, 10, false },
    { Rate11kHz, K::RadioButton, "11 kHz", 339, 204, 36, 10, false },
    { Rate22kHz, K::RadioButton, "22 kHz", 339, 216, 36, 10, false },
    { Rate44kHz, K::RadioButton, "44 kHz", 339, 228, 36, 10, false },

};

#undef KALVITONE_HARMONIC_ROW

// The size must enclose the controls, and nothing here computes it from them. The rightmost edge
// is 379 (321 + 58 for the command buttons, 195 + 184 for the Envelope group), which leaves 5
// units, the same as on the left. The lowest edge is 259 (145 + 114 for Harmonics, 247 + 12 for
// the file buttons), which leaves 7. Adjust width or height when a control moves past these edges.
// The flag true asks for a minimize box. The array converts to a span that only points at it, so
// controls must keep static storage.
constexpr DialogTemplate mainWindow { 32, "Kalvitone 1.0", 384, 266, true, controls };

} // namespace

// Gives the same constant object on each call; nothing is built or copied here, and the reference
// and the control span inside it stay valid until the program ends. The template is a compile-time
// constant, so it is ready even for code that runs during static initialization. It is shared and
// read-only: the label texts that change at run time belong to the widgets, not to this data.
const DialogTemplate& mainWindowTemplate() { return mainWindow; }

} // namespace kalvitone
