// How the tool's messages show a file name: one line, whatever bytes the name holds.

#include "cli/JobProblem.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kalvitone::cli {
namespace {

TEST(JobProblem, NamesWithControlCharactersAreShownQuotedAndEscaped)
{
    struct Case {
        std::string name;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {"boom.kvt", "boom.kvt"},
        {"it's a \\ name.kvt", "it's a \\ name.kvt"},        // no control character: as it is
        {"two\nlines.kvt", "'two\\nlines.kvt'"},
        {"tab\there\r.kvt", "'tab\\there\\r.kvt'"},
        {"\x1b[2Jclear.kvt", "'\\x1b[2Jclear.kvt'"},       // an escape sequence does not reach the terminal
        {std::string("nul\0.kvt", 8), "'nul\\x00.kvt'"},
        {"del\x7f and it's\n", "'del\\x7f and it\\'s\\n'"},
        {"back\\slash\n", "'back\\\\slash\\n'"},
        {"caf\xc3\xa9.kvt", "caf\xc3\xa9.kvt"},            // UTF-8 stays as it is
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shownFileName(c.name), c.shown);
    }

    std::ostringstream err;
    reportProblem(err, {"two\nlines.kvt", "cannot read: No such file or directory"});
    EXPECT_EQ(err.str(), "kalvitone-render: 'two\\nlines.kvt': cannot read: No such file or directory\n");
}

} // namespace
} // namespace kalvitone::cli
