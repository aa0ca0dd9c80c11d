/*
 * Prints a failed file as a single line on a stream, quoting the name only when it holds a control
 * byte. A name with just a quote or a backslash stays as it is.
 */
#include "cli/JobProblem.h"

#include "cli/RenderOptions.h"

#include <algorithm>
#include <ostream>

namespace kalvitone::cli {

namespace {

// Takes an unsigned char because plain char may be signed: 0xC3 from a UTF-8 name would then be
// negative and pass for a control byte.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

} // namespace

void reportProblem(std::ostream& err, const JobProblem& problem)
{
    err << std::string(ProgramName) + ": " + shownFileName(problem.file) + ": " + problem.what + '\n';
}

std::string shownFileName(std::string_view name)
{
    if (std::none_of(name.begin(), name.end(),
                     [](char c) { return isControl(static_cast<unsigned char>(c)); }))
        return std::string(name);
    std::string shown = "'";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\'':
        case '\\':
            shown += '\\';
            shown += c;
            break;
        default:
            if (isControl(byte)) {
                constexpr char digits[] = "0123456789abcdef";
                shown += "\\x";
                // High half first, then low: 0x1B gives \x1b.
                shown += digits[byte >> 4];
                shown += digits[byte & 0xF];
            } else {
                shown += c;
            }
        }
    }
    return shown + "'";
}

} // namespace kalvitone::cli
