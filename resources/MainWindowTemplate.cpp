// Dialog template 32: the main window. Every control with its identifier, kind, caption and
// rectangle in dialog units, in template order (which is also the keyboard focus order).
// Group boxes come first in each group; the builder puts them beneath the other controls.

#include "resources/DialogTemplate.h"

namespace kalvitone {

namespace {

using K = ControlKind;
constexpr int32_t None = NoControlId;

// Harmonic row i (0..7) sits 12 units below row i - 1.
constexpr int32_t row(int32_t i) { return 158 + 12 * i; }

#define KALVITONE_HARMONIC_ROW(i)                                                                  \
    { 2000 + i, K::CheckBox, "", 17, row(i) - 1, 12, 11, true },                                   \
    { 2010 + i, K::HorizontalScrollBar, "", 30, row(i), 48, 8, false },                            \
    { 2030 + i, K::TextLeft, "", 81, row(i), 21, (i) == 5 ? 11 : 8, false },                       \
    { 2020 + i, K::HorizontalScrollBar, "", 102, row(i), 56, 8, false },                           \
    { 2040 + i, K::TextLeft, "", 161, row(i), 21, 8, false }

// Label texts are placeholders: InitControls replaces every one before the window is painted.
constexpr ControlTemplate controls[] = {
    // Commands first: Play >>, the default button, also takes the focus when the window opens,
    // so Enter plays the sound.
    { 3, K::DefaultPushButton, "Play >>", 321, 72, 58, 24, true },
    { 21, K::PushButton, "Replay", 321, 98, 30, 12, true },
    { 27, K::CheckBox, "Loop", 323, 113, 28, 10, true },
    { 17, K::PushButton, "Stop", 353, 98, 25, 26, true },
    { 10, K::PushButton, "Copy", 321, 126, 58, 14, true },
    { 1065, K::PushButton, "Help", 321, 142, 58, 14, true },
    { 16, K::PushButton, "Clear", 321, 158, 58, 14, true },
    { 2, K::PushButton, "Exit", 321, 174, 58, 14, true },
    { 14, K::PushButton, "Save...", 195, 247, 58, 12, true },
    { 12, K::PushButton, "Load...", 258, 247, 58, 12, true },
    { 6, K::PushButton, "Export...", 321, 247, 58, 12, true },

    // Base Waveform
    { None, K::GroupBox, "Base Waveform", 5, 4, 184, 60, false },
    { 1012, K::HorizontalScrollBar, "", 11, 16, 82, 10, false },
    { 1011, K::TextRight, "", 49, 29, 44, 8, false },
    { 1200, K::RadioButton, "x10", 13, 28, 25, 10, false },
    { 1201, K::RadioButton, "x100", 13, 38, 25, 10, false },
    { 1202, K::RadioButton, "x1000", 13, 48, 30, 10, false },
    { 1013, K::PushButton, "Change >>", 53, 40, 40, 15, true },
    { 1002, K::FramedPane, "", 97, 16, 86, 40, false },

    // Envelope
    { None, K::GroupBox, "Envelope", 195, 4, 184, 60, false },
    { 1020, K::HorizontalScrollBar, "", 200, 27, 85, 10, false },
    { 39, K::TextRight, "", 221, 17, 65, 8, false },
    { 1030, K::CheckBox, "", 203, 48, 11, 10, true },
    { 1021, K::PushButton, "Change >>", 245, 40, 40, 15, true },
    { 38, K::FramedPane, "", 289, 16, 84, 40, false },

    // Frequency Modulation (FM)
    { None, K::GroupBox, "Frequency Modulation (FM)", 5, 68, 184, 72, false },
    { None, K::TextRight, "Min:", 10, 81, 17, 7, false },
    { 1033, K::HorizontalScrollBar, "", 29, 81, 40, 8, false },
    { 1032, K::TextLeft, "", 72, 81, 24, 8, false },
    { None, K::TextRight, "Max:", 9, 92, 18, 7, false },
    { 1037, K::HorizontalScrollBar, "", 29, 92, 40, 8, false },
    { 1036, K::TextLeft, "", 72, 92, 24, 8, false },
    { 1069, K::CheckBox, "Log", 29, 105, 25, 10, true },
    { 1034, K::PushButton, "Change >>", 55, 105, 40, 15, true },
    { 1031, K::FramedPane, "", 99, 81, 84, 40, false },
    { 1035, K::CheckBox, "", 13, 124, 12, 10, true },
    { 1071, K::CheckBox, "Auto", 29, 124, 25, 10, true },
    { 1072, K::HorizontalScrollBar, "", 57, 125, 40, 8, false },
    { 1073, K::TextLeft, "", 100, 125, 11, 9, false },
    { 23, K::HorizontalScrollBar, "", 117, 125, 40, 8, false },
    { 25, K::TextLeft, "", 161, 125, 24, 10, false },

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
    { 1044, K::HorizontalScrollBar, "", 239, 81, 48, 8, false },
    { 1045, K::TextLeft, "", 290, 81, 21, 7, false },
    { 1008, K::CheckBox, "Stereo", 207, 92, 32, 10, true },
    { 1009, K::HorizontalScrollBar, "", 239, 93, 48, 8, false },
    { 1010, K::TextLeft, "", 290, 92, 21, 8, false },
    { 1061, K::CheckBox, "Filter", 207, 104, 28, 10, true },
    { 1062, K::HorizontalScrollBar, "", 239, 105, 48, 8, false },
    { 1063, K::TextLeft, "", 290, 105, 21, 7, false },
    { 29, K::CheckBox, "Boost", 207, 116, 32, 10, true },
    { 1046, K::CheckBox, "Distortion", 255, 116, 43, 10, true },

    // Noise Generator
    { None, K::GroupBox, "Noise Generator", 195, 137, 120, 51, false },
    { None, K::TextRight, "Mix:", 215, 149, 21, 8, false },
    { 1057, K::HorizontalScrollBar, "", 239, 149, 48, 8, false },
    { 1058, K::TextLeft, "", 290, 149, 21, 8, false },
    { None, K::TextRight, "Rate:", 215, 160, 21, 8, false },
    { 1029, K::HorizontalScrollBar, "", 239, 160, 48, 8, false },
    { 1028, K::TextLeft, "", 290, 160, 21, 8, false },
    { 37, K::CheckBox, "", 203, 172, 12, 10, true },
    { None, K::TextRight, "Filter:", 215, 171, 21, 8, false },
    { 1024, K::HorizontalScrollBar, "", 239, 171, 48, 8, false },
    { 1023, K::TextLeft, "", 290, 171, 21, 8, false },

    // Echo
    { None, K::GroupBox, "Echo", 195, 192, 96, 51, false },
    { None, K::TextRight, "No:", 212, 204, 20, 7, false },
    { 1048, K::HorizontalScrollBar, "", 235, 204, 34, 8, false },
    { 1049, K::TextLeft, "", 272, 204, 16, 8, false },
    { None, K::TextRight, "Delay:", 205, 215, 27, 9, false },
    { 1050, K::HorizontalScrollBar, "", 235, 215, 34, 8, false },
    { 1051, K::TextLeft, "", 272, 215, 16, 8, false },
    { 1047, K::CheckBox, "", 203, 228, 12, 10, true },
    { None, K::TextRight, "Mix:", 215, 226, 17, 9, false },
    { 1052, K::HorizontalScrollBar, "", 235, 225, 34, 8, false },
    { 1053, K::TextLeft, "", 272, 225, 16, 8, false },

    // Resolution
    { None, K::GroupBox, "Resolution:", 295, 192, 84, 51, false },
    { 1003, K::RadioButton, "8 Bit", 303, 204, 28, 10, false },
    { 1004, K::RadioButton, "16 Bit", 303, 216, 32, 10, false },
    { 1005, K::RadioButton, "11 kHz", 339, 204, 36, 10, false },
    { 1006, K::RadioButton, "22 kHz", 339, 216, 36, 10, false },
    { 1007, K::RadioButton, "44 kHz", 339, 228, 36, 10, false },

};

#undef KALVITONE_HARMONIC_ROW

constexpr DialogTemplate mainWindow { 32, "Kalvitone 1.0", 384, 266, true, controls };

} // namespace

const DialogTemplate& mainWindowTemplate() { return mainWindow; }

} // namespace kalvitone
