// kalvitone: the desktop program. One main window; the program ends when it closes.
//
// No application display name is set: Qt would append it to every window title, and each
// window's title is exactly its own caption.

#include "KalvitoneVersion.h"
#include "app/SynthApp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt takes the user's locale for the C library too; the label texts ("0.750 Sec") are
    // written with a "." whatever the locale, so numbers are formatted as in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Kalvitone"));
    QApplication::setApplicationVersion(QStringLiteral(KALVITONE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kalvitone"));
    kalvitone::theApp.InitInstance();
    return 0;
}
