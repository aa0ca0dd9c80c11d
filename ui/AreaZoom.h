#pragma once
// Zoom for a built dialog: the whole dialog scaled by one factor, so that every control keeps
// its place relative to the others. The dialog's fixed size, every control's rectangle and the
// caption font are scaled from what they were at 100 % (the geometry the builder gave, taken at
// the first zoom); every edge is scaled on its own, so controls that touched still touch. The
// indicators of check boxes and radio buttons follow the font (ui/DialogBuilder). At 100 %
// every pixel is exactly where the builder put it.
//
// Used on the user-interface thread only.

#include <QDialog>

namespace kalvitone {

// The zoom steps the window offers, in percent.
inline constexpr int ZoomSteps[] = { 100, 125, 150, 175, 200 };
inline constexpr int MinimumZoom = 100;
inline constexpr int MaximumZoom = 200;

// The step after (direction > 0) or before (direction < 0) `percent`, kept in the range.
int nextZoom(int percent, int direction);

// Scales `dialog`, built by buildDialog, to `percent` (limited to MinimumZoom..MaximumZoom) of
// its built size.
void zoomDialog(QDialog& dialog, int percent);

// The zoom `dialog` is shown at (100 until zoomDialog is called).
int dialogZoom(const QDialog& dialog);

} // namespace kalvitone
