#pragma once
// What the main window's controls are called where their caption does not say it: the names a
// screen reader speaks for the scroll bars ("Echo delay", "Harmonic 3 level") and for the check
// boxes without a caption ("Envelope on", "Harmonic 3 on"), the descriptions of the three curve
// panes, and the names of undo steps. Harmonic rows are numbered from 1, as the user counts.

#include "ui/DialogBuilder.h"

#include <QString>

#include <cstdint>

namespace kalvitone {

// The spoken name of control `id` of the main window: its own name for a scroll bar, an
// unlabelled check box or a pane, else its caption without "&" and trailing dots or ">>";
// empty for an identifier that is no control of the window.
QString mainControlName(int32_t id);

// What a curve pane of the main window shows; empty for any other identifier.
QString paneDescription(int32_t id);

// Gives every control of the built main window its accessible name (and the panes their
// descriptions), and puts every scroll bar and radio button in the Tab order, so that every
// setting can be reached and changed from the keyboard; the labels stay as they are.
void nameMainControls(const BuiltDialog& built);

} // namespace kalvitone
