#pragma once
// The icon of a sound category: a small picture of what its sounds are like, drawn from the
// category's first sound (seed 0) in the colours of the curve panes: the loudness over time
// (the envelope) as a filled green shape on black, with one period of its waveform across it.
// Drawn at 16, 24, 32 and 48 pixels (and twice that for a device pixel ratio of 2), so it is
// sharp at every size a toolbar or menu asks for. Nothing is rendered: no sound is made and the
// program's random sequence is untouched.

#include <QIcon>

namespace kalvitone {

namespace design {
struct Category;
}

QIcon categoryIcon(const design::Category& category);

} // namespace kalvitone
