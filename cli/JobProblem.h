#pragma once
// A failure of one file of a kalvitone-render run, and the one way the tool shows it:
// "kalvitone-render: <file>: <what>", one line on standard error.

#include <iosfwd>
#include <string>

namespace kalvitone::cli {

struct JobProblem {
    std::string file;
    std::string what; // e.g. "cannot read: No such file or directory"
};

// Prints "kalvitone-render: <file>: <what>".
void reportProblem(std::ostream& err, const JobProblem& problem);

} // namespace kalvitone::cli
