/*
 * Defines the one parameter set that renders and playback read.
 */
#include "program/ProgramSound.h"

namespace kalvitone {

SoundParameters soundParameters;

} // namespace kalvitone
