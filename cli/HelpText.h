#pragma once
// The layout of kalvitone-render --help: every line at most HelpWidth columns, the options'
// descriptions wrapped at spaces into the column beside their names.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvitone::cli {

// The terminal width the help text is laid out for.
constexpr size_t HelpWidth = 80;

// `text` broken at spaces into lines of at most `width` characters, joined by '\n' (a word
// longer than `width` stands alone on its line). Newlines in `text` are kept.
std::string wrapText(std::string_view text, size_t width);

// CLI11's help layout with the descriptions wrapped to HelpWidth.
class WrappedHelp : public CLI::Formatter {
public:
    std::string make_description(const CLI::App* app) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};

} // namespace kalvitone::cli
