#pragma once
// Icon 33, the application icon: a hand-held microphone with its cable, 32 x 32 and 16 x 16
// pixels in 16 colours, as XPM image data (the same images are installed as PNG files for the
// desktop's icon theme).

namespace kalvitone {

const char* const* appIcon32Xpm();
const char* const* appIcon16Xpm();

} // namespace kalvitone
