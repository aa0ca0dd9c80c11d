/*
 * Turns the two XPM pictures into one QIcon, which picks the size needed.
 */
#include "ui/AppIcon.h"

#include "resources/AppIconImage.h"

#include <QPixmap>

namespace kalvitone {

QIcon applicationIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(appIcon32Xpm()));
    icon.addPixmap(QPixmap(appIcon16Xpm()));
    return icon;
}

} // namespace kalvitone
