#pragma once
// The program's radio buttons are not exclusive by themselves (the windows keep the marks of
// each group in line with their data, and a window holds several groups side by side), and the
// toolkit then reports them to the accessibility bus as check boxes. This puts the role back:
// every radio button is announced as a radio button, with its checked state, its name (the
// accessible name, else the caption without its "&") and a press action that clicks it, so a
// screen reader hears "x100, radio button, selected".
//
// Used on the user-interface thread only.

namespace kalvitone {

// Installs the role for the rest of the run; calling it again does nothing.
// REQUIRES: a QApplication exists.
void announceRadioButtons();

} // namespace kalvitone
