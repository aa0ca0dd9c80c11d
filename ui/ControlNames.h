#pragma once
// The main window's controls get their accessible names here: the names a screen reader speaks
// for the scroll bars ("Echo delay", "Harmonic 3 level"), the check boxes ("Envelope on",
// "Stereo"), the radio buttons and the curve panes come from model/ControlNames, which the C
// library hands to other front ends too; every other control is called by its caption. The same
// names name the undo steps.

#include "ui/DialogBuilder.h"

#include <QString>

#include <cstdint>

namespace kalvitone {

// The spoken name of control `id` of the main window: model/ControlNames' name for a control
// that sets a field, a pane or a Change button, else its caption without "&" and trailing dots
// or ">>";
// empty for an identifier that is no control of the window.
QString mainControlName(int32_t id);

// What a curve pane of the main window shows; empty for any other identifier.
QString paneDescription(int32_t id);

// The accessible description control `id` of the main window has of its own: a pane's
// (paneDescription), or what an unlabelled "on" box switches; empty for the others (a scroll
// bar's is its label's text, which the window keeps).
QString mainControlDescription(int32_t id);

// Gives every control of the built main window its accessible name (the panes their
// descriptions, the unlabelled "on" boxes of Envelope, FM, Noise, Echo and the harmonics a
// tooltip and a description of what they switch), and puts every scroll bar and radio button in the Tab order, so that every
// setting can be reached and changed from the keyboard; the labels stay as they are.
void nameMainControls(const BuiltDialog& built);

} // namespace kalvitone
