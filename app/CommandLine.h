#pragma once
// The desktop program's command line:
//   kalvitone [FILE.kvt]     opens that sound document once the window is up
//   kalvitone 'kvt1:...'     opens that sound text (or a link that ends in one) the same way
//   kalvitone --help | -h    prints the usage and ends
//   kalvitone --version | -v prints the version and ends
// Anything else that starts with "-" is an error: the usage goes to the error stream and the
// program ends with status 2, as does more than one document.
//
// Qt's own options (-platform, -style, ...) are taken away by QApplication before the rest is
// read; --help and --version are answered before QApplication is made, so they work where no
// display is reachable.

#include <QString>
#include <QStringList>

namespace kalvitone {

struct CommandLine {
    enum class Outcome { Run, Exit };
    Outcome outcome = Outcome::Run;
    int exitStatus = 0; // with Outcome::Exit
    QString output;     // to print to standard output (help, version)
    QString error;      // to print to standard error
    QString document;   // with Outcome::Run: the document (or sound text) to open, or empty
};

// Reads `arguments` (the program's name first). With `early`, only --help and --version are
// answered and everything else is left for the second reading (Outcome::Run, nothing printed).
CommandLine readCommandLine(const QStringList& arguments, bool early = false);

} // namespace kalvitone
