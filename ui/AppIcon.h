#pragma once
// The application icon (icon 33) as a QIcon with its 32 x 32 and 16 x 16 images: the window
// icon of every dialog and the picture of the help window's icon control.

#include <QIcon>

namespace kalvitone {

QIcon applicationIcon();

} // namespace kalvitone
