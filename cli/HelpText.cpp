/*
 * Fills each line with as many words as fit, and has CLI11 lay out the program's and the options'
 * descriptions that way.
 */
#include "cli/HelpText.h"

namespace kalvitone::cli {

std::string wrapText(std::string_view text, size_t width)
{
    std::string wrapped;
    size_t lineStart = 0; // where the current line begins in `wrapped`
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            wrapped += '\n';
            lineStart = wrapped.size();
            ++at;
            continue;
        }
        // Spaces are dropped here, and one is written back only before a word that fits, so no
        // line ends in a space.
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        const std::string_view word = text.substr(at, end - at);
        const bool first = wrapped.size() == lineStart;
        // The 1 is the joining space: at width 10, "one two" and "three" need 7 + 1 + 5 = 13, so a
        // new line starts. A line's first word skips this test.
        if (!first && wrapped.size() - lineStart + 1 + word.size() > width) {
            wrapped += '\n';
            lineStart = wrapped.size();
        } else if (!first) {
            wrapped += ' ';
        }
        wrapped += word;
        at = end;
    }
    return wrapped;
}

std::string WrappedHelp::make_description(const CLI::App* app) const
{
    const std::string description = app->get_description();
    return description.empty() ? std::string() : wrapText(description, HelpWidth) + "\n";
}

std::string WrappedHelp::make_option_desc(const CLI::Option* option) const
{
    return wrapText(option->get_description(), HelpWidth - get_column_width());
}

} // namespace kalvitone::cli
