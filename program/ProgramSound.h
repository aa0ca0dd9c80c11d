#pragma once
// The program's one parameter set, for its whole life: the window and the tool use its fields
// directly and hand it to renderSound (program/RenderSound.h). Nothing validates a change or
// announces it: code that replaces the whole set (a reset, a load) tells the main window to
// read it again. Touched on the user-interface thread (the tool's main thread) only.

#include "model/SoundParameters.h"

namespace kalvitone {

// Constant-initialised (all zeros) before anything runs; the window resets it to the defaults
// when it is first shown, the tool before each sound.
extern SoundParameters soundParameters;

} // namespace kalvitone
