/*
 * Turns the text of an assignment into a table field, an element index and a value, without
 * touching any parameter set until applyTo is called. parseSettingAssignment splits at the equals
 * sign, lets parseSettingName resolve the left side, then fills in the number. Problems on the
 * name side are therefore reported before those of the value. The result points into the static
 * field table and keeps no view of the input text.
 */
#include "model/SettingAssignment.h"

#include <charconv>

namespace kalvitone {

namespace {

// A decimal int32 with an optional sign and nothing else around it.
std::optional<int32_t> parseInt32(std::string_view text)
{
    // from_chars takes a minus but no plus, so the plus is removed here; requiring a digit next
    // keeps "+-5" from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" and empty text set the error, while "12ms" parses as 12
    // and only stops short of the end.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An index as it is written in a field's name: "0" to "7", one spelling each (no sign, space
// or leading zero).
std::optional<int32_t> parseIndex(std::string_view text)
{
    static_assert(HarmonicCount <= 10, "every index is one digit");
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + HarmonicCount)
        return std::nullopt;
    return text[0] - '0';
}

SettingAssignmentParse failure(std::string problem) { return {std::nullopt, std::move(problem)}; }

// `text` in single quotes. Built by appending: "'" + std::string(text), inlined at -O3, makes
// GCC 12 warn of an overlapping copy (-Wrestrict) that cannot happen.
std::string quoted(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    result += text;
    result += '\'';
    return result;
}

} // namespace

// Needs a non-null field, which every successful parse supplies.
void SettingAssignment::applyTo(SoundParameters& params) const { field->at(index).in(params) = value; }

SettingAssignmentParse parseSettingName(std::string_view target)
{
    std::string_view name = target;
    // Stays empty without a bracket, so "harmonicVolume" (index missing) and "harmonicVolume[]"
    // (index empty) get different messages.
    std::optional<std::string_view> indexText;
    if (const size_t bracket = target.find('['); bracket != std::string_view::npos) {
        name = target.substr(0, bracket);
        if (target.back() != ']')
            return failure(quoted(target) + ": expected NAME[INDEX]");
        // The closing bracket lies after the opening one, so the length cannot wrap below zero:
        // "harmonicVolume[3]" gives 17 - 14 - 2 = 1 character.
        indexText = target.substr(bracket + 1, target.size() - bracket - 2);
    }

    const ParameterField* field = findParameterField(name);
    if (!field)
        return failure("unknown setting " + quoted(name));

    SettingAssignment assignment;
    assignment.field = field;
    const std::string range = "0.." + std::to_string(HarmonicCount - 1);
    if (field->scalar) {
        if (indexText)
            return failure(quoted(target) + ": " + std::string(name) + " takes no index");
    } else {
        if (!indexText)
            return failure(quoted(target) + ": " + std::string(name) + " needs an index " + range +
                           ", e.g. " + std::string(name) + "[0]");
        const std::optional<int32_t> index = parseIndex(*indexText);
        if (!index)
            return failure(quoted(target) + ": index out of range " + range);
        assignment.index = *index;
    }
    return {assignment, {}};
}

SettingAssignmentParse parseSettingAssignment(std::string_view text)
{
    // Splits at the first equals sign; a second one lands in the value and makes it fail.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return failure(quoted(text) + ": expected NAME=VALUE");
    SettingAssignmentParse parsed = parseSettingName(text.substr(0, equals));
    if (!parsed.assignment)
        return parsed;

    const std::optional<int32_t> value = parseInt32(text.substr(equals + 1));
    if (!value)
        return failure(quoted(text) + ": the value is not a 32-bit integer");
    parsed.assignment->value = *value;
    return parsed;
}

} // namespace kalvitone
