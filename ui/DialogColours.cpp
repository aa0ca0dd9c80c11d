/*
 * Gives the application a fixed grey window colour with black text and grey disabled text. It
 * starts from the current palette, so roles not set here keep their colours, and applies the
 * result in one call at the end.
 */
#include "ui/DialogColours.h"

#include <QApplication>
#include <QPalette>

namespace kalvitone {

void applyDialogColours(QApplication& application)
{
    QPalette palette = application.palette();
    const QColor grey(192, 192, 192);
    // Active and Inactive get the same colours, so these do not change when a window loses focus.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Window, grey);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, grey);
    // Disabled captions in the darker grey that stays readable on the dialog grey.
    const QColor disabledText(128, 128, 128);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledText);
    application.setPalette(palette);
}

} // namespace kalvitone
