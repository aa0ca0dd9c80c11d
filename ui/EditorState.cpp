/*
 * Defines three globals, set from constants before any dynamic initialisation runs.
 */
#include "ui/EditorState.h"

namespace kalvitone {

int32_t editResolution = 16;
int32_t sineMultiplierPeriodic = 1;
int32_t sineMultiplierOpen = 1;

} // namespace kalvitone
