/*
 * Hands out pointers to the included XPM arrays, so callers need not include the images
 * themselves.
 */
#include "resources/AppIconImage.h"

#include "resources/icons/kalvitone-16.xpm"
#include "resources/icons/kalvitone-32.xpm"

namespace kalvitone {

const char* const* appIcon32Xpm() { return kalvitone_32_xpm; }
const char* const* appIcon16Xpm() { return kalvitone_16_xpm; }

} // namespace kalvitone
