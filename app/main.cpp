// kalvitone: the desktop program. One modal main window; the program ends when it closes.

#include "app/SynthApp.h"
#include "app/Version.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvitone"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kalvitone 1.0"));
    QApplication::setApplicationVersion(QStringLiteral(KALVITONE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kalvitone"));
    kalvitone::theApp.InitInstance();
    return 0;
}
