/*
 * Walks the arguments once, left to right, and returns at once on help, version or an error, with
 * the text and exit status filled in. If nothing ends the walk, the result keeps its Run outcome
 * and carries the document found, if there was one. main calls it twice: early on the raw
 * arguments, then on those QApplication has left.
 */
#include "app/CommandLine.h"

#include "KalvitoneVersion.h"

namespace kalvitone {

namespace {

QString usage()
{
    return QStringLiteral("Usage: kalvitone [OPTION] [FILE.kvt]\n"
                          "Shape short sound effects and hear them at once.\n"
                          "\n"
                          "  FILE.kvt        open this sound document once the window is up\n"
                          "  FILE.tbl        load this table into the curve you choose\n"
                          "  'kvt1:...'      open this sound text (or a link ending in one)\n"
                          "  -h, --help      show this help and end\n"
                          "  -v, --version   show the version and end\n");
}

CommandLine ending(int status, const QString& output, const QString& error)
{
    CommandLine line;
    line.outcome = CommandLine::Outcome::Exit;
    line.exitStatus = status;
    line.output = output;
    line.error = error;
    return line;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, bool early)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && (argument == QLatin1String("--help") || argument == QLatin1String("-h")))
            return ending(0, usage(), {});
        if (!optionsEnded && (argument == QLatin1String("--version") || argument == QLatin1String("-v")))
            return ending(0, QStringLiteral("kalvitone " KALVITONE_VERSION "\n"), {});
        // On the early pass Qt's own options are still in the list, and the check below would
        // refuse them as unknown.
        if (early)
            continue;
        // After the first "--", a name such as "-a.kvt" is taken as the document instead of being
        // refused; a lone "-" counts as a document even without it.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            return ending(2, {},
                          QStringLiteral("kalvitone: unknown option \"%1\"\n\n").arg(argument) + usage());
        } else if (!line.document.isEmpty()) {
            return ending(
                2, {},
                QStringLiteral("kalvitone: only one document can be opened, \"%1\" is one too many\n\n")
                        .arg(argument) +
                    usage());
        } else {
            line.document = argument;
        }
    }
    return line;
}

} // namespace kalvitone
