#pragma once
// One instance of a widget style for the whole run, shared by every widget that is given it
// (QWidget::setStyle does not take ownership, and a style per widget would be wasteful).

#include <QApplication>
#include <QPointer>
#include <QStyle>

namespace kalvitone {

// The one `Style` (a QStyle, usually a QProxyStyle), made on first use and owned by the
// application object, so that it goes when the application does; made anew should that have
// happened. REQUIRES: a QApplication exists.
template <typename Style>
QStyle* sharedStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return style;
}

} // namespace kalvitone
