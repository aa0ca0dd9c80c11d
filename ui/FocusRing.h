#pragma once
// The keyboard focus, made plain: a ring drawn around whichever control has the focus, in every
// window of the program. The toolkit's styles show focus faintly or not at all (a scroll bar
// looks the same focused or not), so the ring is drawn by one overlay rather than by each
// control's style: a 2-pixel dark blue band with a 1-pixel white edge inside it, 3 pixels
// outside the control's rectangle, visible on the grey of the dialogs and on the black of the
// curve panes alike. Its sizes are in the window's logical pixels, so it grows with the scale
// factor and the zoom.
//
// The ring follows the control when it moves or is resized, disappears when the focus leaves
// the program's controls or the control is hidden, and never takes a mouse click: clicks go to
// whatever lies beneath it. It lies above its control's siblings and may cover a few pixels of
// their edges while it is shown.
//
// Used on the user-interface thread only.

class QWidget;

namespace kalvitone {

// Starts drawing the ring for the rest of the run; calling it again does nothing.
// REQUIRES: a QApplication exists.
void showKeyboardFocus();

// The ring's sizes, in logical pixels.
struct FocusRingGeometry {
    static constexpr int Outset = 3; // pixels between the control's edge and the ring's outer edge
    static constexpr int Band = 2;   // the dark band's width; the white edge is 1 pixel inside it
};

} // namespace kalvitone
