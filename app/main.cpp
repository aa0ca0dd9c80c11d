// kalvitone: the desktop program. One window; the program ends when it closes.
//
// No application display name is set: Qt would append it to every window title, and each
// window's title is exactly its own caption.

#include "KalvitoneVersion.h"
#include "app/CommandLine.h"
#include "app/NoDisplayGuard.h"
#include "app/SynthApp.h"

#include <QApplication>

#include <clocale>
#include <cstdio>

namespace {

// Prints what the command line asked for; the exit status when the program ends here.
int finish(const kalvitone::CommandLine& line)
{
    std::fputs(line.output.toLocal8Bit().constData(), stdout);
    std::fputs(line.error.toLocal8Bit().constData(), stderr);
    return line.exitStatus;
}

} // namespace

int main(int argc, char** argv)
{
    using kalvitone::CommandLine;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // --help and --version need no display.
    if (const CommandLine early = kalvitone::readCommandLine(arguments, true);
        early.outcome == CommandLine::Outcome::Exit)
        return finish(early);

    kalvitone::NoDisplayGuard noDisplay;
    QApplication application(argc, argv);
    noDisplay.release();
    // Qt takes the user's locale for the C library too; the label texts ("0.750 Sec") are
    // written with a "." whatever the locale, so numbers are formatted as in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Kalvitone"));
    QApplication::setApplicationName(QStringLiteral("Kalvitone"));
    QApplication::setApplicationVersion(QStringLiteral(KALVITONE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kalvitone"));

    const CommandLine line = kalvitone::readCommandLine(QApplication::arguments());
    if (line.outcome == CommandLine::Outcome::Exit)
        return finish(line);
    kalvitone::theApp.InitInstance(line.document);
    return 0;
}
