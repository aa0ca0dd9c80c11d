// Dialog template 34: the curve editor. The commands down the right, the resolution radio
// buttons above Play >>, the file and reshaping buttons along the bottom, and the canvas,
// a framed pane that the editor replaces by its drawing area. The caption is replaced by the
// title of the curve when the window is shown.

#include "resources/CurveEditorIds.h"
#include "resources/DialogTemplate.h"

namespace kalvitone {

namespace {

using K = ControlKind;
using namespace CurveEditorId;

constexpr ControlTemplate controls[] = {
    { Ok, K::DefaultPushButton, "OK", 312, 6, 58, 15, true },
    { Restore, K::PushButton, "Restore", 312, 24, 58, 15, true },
    { Cancel, K::PushButton, "Cancel", 312, 42, 58, 15, true },
    { Play, K::PushButton, "Play >>", 312, 155, 58, 23, true },
    { Smooth, K::PushButton, "Smooth", 31, 184, 58, 15, true },
    { Normalize, K::PushButton, "Normalize", 95, 184, 58, 15, true },
    { Save, K::PushButton, "Save...", 159, 184, 58, 15, true },
    { Load, K::PushButton, "Load...", 223, 184, 58, 15, true },
    { Presets, K::PushButton, "Presets...", 287, 184, 58, 15, true },
    // One group: the first button takes the focus stop for all four.
    { ResolutionX8, K::RadioButton, "x8", 313, 106, 24, 10, true },
    { ResolutionX16, K::RadioButton, "x16", 313, 119, 24, 10, false },
    { ResolutionX32, K::RadioButton, "x32", 313, 131, 24, 10, false },
    { ResolutionX64, K::RadioButton, "x64", 313, 143, 24, 10, false },
    { Canvas, K::FramedPane, "", 7, 6, 300, 172, false },
};

constexpr DialogTemplate curveEditor { 34, "Edit Basic Waveform", 375, 204, false, controls };

} // namespace

const DialogTemplate& curveEditorTemplate() { return curveEditor; }

} // namespace kalvitone
