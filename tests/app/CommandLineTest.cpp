// The desktop program's command line: a document to open, --help and --version, and the errors
// (an unknown option, a second document).

#include "app/CommandLine.h"

#include "KalvitoneVersion.h"

#include <gtest/gtest.h>

#include <cstring>

using kalvitone::CommandLine;
using kalvitone::readCommandLine;

namespace {

// Puts the program's name first, as in a real argument list, so line({}) holds one entry and
// line({ "--help" }) two.
QStringList line(std::initializer_list<const char*> arguments)
{
    QStringList list {QStringLiteral("kalvitone")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return list;
}

} // namespace

TEST(CommandLine, DocumentsAndOptions)
{
    struct Case {
        const char* name;
        QStringList arguments;
        // With early set, the version option still exits, but an unknown option gives Run with
        // status 0 and no error.
        bool early;
        CommandLine::Outcome outcome;
        // 0 for a normal run, help or version; 2 for a command line that is refused.
        int status;
        const char* document;
        const char* outputStart;
        const char* errorStart;
    };
    using O = CommandLine::Outcome;
    // clang-format off
    const Case cases[] = {
        { "nothing", line({}), false, O::Run, 0, "", "", "" },
        { "a document", line({ "boom.kvt" }), false, O::Run, 0, "boom.kvt", "", "" },
        { "a document named like an option after --", line({ "--", "-odd.kvt" }), false, O::Run, 0, "-odd.kvt", "", "" },
        { "help", line({ "--help" }), false, O::Exit, 0, "", "Usage: kalvitone [OPTION] [FILE.kvt]", "" },
        { "-h after a document", line({ "boom.kvt", "-h" }), false, O::Exit, 0, "", "Usage:", "" },
        { "version", line({ "--version" }), false, O::Exit, 0, "", "kalvitone " KALVITONE_VERSION "\n", "" },
        { "-v", line({ "-v" }), true, O::Exit, 0, "", "kalvitone " KALVITONE_VERSION "\n", "" },
        { "unknown option", line({ "--loud" }), false, O::Exit, 2, "", "", "kalvitone: unknown option \"--loud\"" },
        { "unknown option, early", line({ "--loud" }), true, O::Run, 0, "", "", "" },
        { "two documents", line({ "a.kvt", "b.kvt" }), false, O::Exit, 2, "", "", "kalvitone: only one document" },
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the row in failure messages, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const CommandLine read = readCommandLine(c.arguments, c.early);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.exitStatus, c.status);
        EXPECT_EQ(read.document.toStdString(), c.document);
        // Compares only as many characters as the expected start has: "Usage:" checks six and
        // leaves the rest of the help text free to change. An empty start puts no condition on the
        // output.
        EXPECT_EQ(read.output.left(qsizetype(strlen(c.outputStart))).toStdString(), c.outputStart);
        EXPECT_EQ(read.error.left(qsizetype(strlen(c.errorStart))).toStdString(), c.errorStart);
        // A refused command line must also show the usage, after its own message.
        if (c.status == 2) {
            EXPECT_TRUE(read.error.contains(QStringLiteral("Usage:")));
        }
    }
}
