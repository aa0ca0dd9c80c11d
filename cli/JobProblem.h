#pragma once
// A failure of one file of a kalvitone-render run, and the one way the tool shows it:
// "kalvitone-render: <file>: <what>", one line on standard error.

#include <iosfwd>
#include <string>
#include <string_view>

namespace kalvitone::cli {

struct JobProblem {
    std::string file;
    std::string what; // e.g. "cannot read: No such file or directory"
};

// Prints "kalvitone-render: <file>: <what>", the file as shownFileName shows it.
void reportProblem(std::ostream& err, const JobProblem& problem);

// A file name as the tool's messages show it: as it is, unless it holds a control character
// (a newline, an escape sequence that would act on the terminal): then in single quotes with
// each of those written as \n, \t, \r or \xHH, and a quote or backslash with a backslash
// before it, so that a line of the tool is one line and shows what the name really is.
std::string shownFileName(std::string_view name);

} // namespace kalvitone::cli
