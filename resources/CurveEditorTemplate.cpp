// Dialog template 34: the curve editor. The commands down the right, the resolution radio
// buttons above Play >>, the file and reshaping buttons along the bottom, and the canvas (1015),
// a framed pane that the editor replaces by its drawing area. The caption is replaced by the
// title of the curve when the window is shown.

#include "resources/DialogTemplate.h"

namespace kalvitone {

namespace {

using K = ControlKind;

constexpr ControlTemplate controls[] = {
    { 1, K::DefaultPushButton, "OK", 312, 6, 58, 15, true },
    { 9, K::PushButton, "Restore", 312, 24, 58, 15, true },
    { 2, K::PushButton, "Cancel", 312, 42, 58, 15, true },
    { 7, K::PushButton, "Play >>", 312, 155, 58, 23, true },
    { 15, K::PushButton, "Smooth", 31, 184, 58, 15, true },
    { 19, K::PushButton, "Normalize", 95, 184, 58, 15, true },
    { 14, K::PushButton, "Save...", 159, 184, 58, 15, true },
    { 12, K::PushButton, "Load...", 223, 184, 58, 15, true },
    { 4, K::PushButton, "Presets...", 287, 184, 58, 15, true },
    // One group: the first button takes the focus stop for all four.
    { 1016, K::RadioButton, "x8", 313, 106, 24, 10, true },
    { 1017, K::RadioButton, "x16", 313, 119, 24, 10, false },
    { 1018, K::RadioButton, "x32", 313, 131, 24, 10, false },
    { 1019, K::RadioButton, "x64", 313, 143, 24, 10, false },
    { 1015, K::FramedPane, "", 7, 6, 300, 172, false },
};

constexpr DialogTemplate curveEditor { 34, "Edit Basic Waveform", 375, 204, false, controls };

} // namespace

const DialogTemplate& curveEditorTemplate() { return curveEditor; }

} // namespace kalvitone
