/*
 * Connects the setting names of the command line with the members of SoundParameters. A constant
 * table pairs names with pointers to members; parsing looks a name up there and yields an
 * assignment of field, index and value, which applyTo later writes into a set. Parsing touches no
 * set, so one assignment can be applied to many. The index is checked here, but a value only has
 * to fit 32 bits.
 */
#include "cli/SettingFields.h"

#include <algorithm>
#include <charconv>

namespace kalvitone::cli {

namespace {

using P = SoundParameters;

// A table entry has exactly one of its two member pointers set. The code below tests scalar and
// takes a null there to mean a per-harmonic array.
constexpr SettingField one(std::string_view name, int32_t P::*field) { return {name, field, nullptr}; }

constexpr SettingField eight(std::string_view name, std::array<int32_t, HarmonicCount> P::*field)
{
    return {name, nullptr, field};
}

// The names are what --set accepts, so changing one breaks existing command lines. Assignments
// point at these entries, which stay in place for the whole run.
constexpr std::array fields {
    one("sampleFormat", &P::sampleFormat),
    one("sampleRateIndex", &P::sampleRateIndex),
    one("mono", &P::mono),
    one("frequencyScale", &P::frequencyScale),
    one("baseFrequency", &P::baseFrequency),
    one("stereoDirection", &P::stereoDirection),
    one("durationMs", &P::durationMs),
    one("volume", &P::volume),
    one("distortionOn", &P::distortionOn),
    one("envelopeOn", &P::envelopeOn),
    one("noiseFilter", &P::noiseFilter),
    one("noiseOn", &P::noiseOn),
    one("reserved", &P::reserved),
    one("noiseRate", &P::noiseRate),
    one("fmMinPercent", &P::fmMinPercent),
    one("fmMaxPercent", &P::fmMaxPercent),
    one("fmOn", &P::fmOn),
    eight("harmonicOn", &P::harmonicOn),
    eight("harmonicMultiplier", &P::harmonicMultiplier),
    eight("harmonicVolume", &P::harmonicVolume),
    one("echoCount", &P::echoCount),
    one("echoOn", &P::echoOn),
    one("echoMix", &P::echoMix),
    one("echoDelayMs", &P::echoDelayMs),
    one("noiseMix", &P::noiseMix),
    one("outputFilterOn", &P::outputFilterOn),
    one("outputFilter", &P::outputFilter),
    one("fmLogOn", &P::fmLogOn),
    one("boostOn", &P::boostOn),
    one("fmAutoOn", &P::fmAutoOn),
    one("fmAutoRate", &P::fmAutoRate),
    one("fmAutoRange", &P::fmAutoRange),
    one("loopOn", &P::loopOn),
};
// A new setting needs an entry above and a higher number here. A per-harmonic array counts as one
// entry.
static_assert(fields.size() == 33, "every setting of SoundParameters has a name");

// A decimal int32 with an optional sign and nothing else around it.
std::optional<int32_t> parseInt32(std::string_view text)
{
    // from_chars takes a minus but no plus, so the plus is removed by hand. A digit must follow,
    // or "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, "12ms", which stops at the m, and 2147483648, which is one too large.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

SettingAssignmentParse failure(std::string problem) { return {std::nullopt, std::move(problem)}; }

} // namespace

std::span<const SettingField> settingFields() { return fields; }

// Compares exactly, case included, and returns null for an unknown name.
const SettingField* findSettingField(std::string_view name)
{
    auto it = std::find_if(fields.begin(), fields.end(),
                           [name](const SettingField& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
}

// Relies on parseSettingAssignment: field is not null, and index is within the array when the
// field is one. An assignment built elsewhere must keep to that. The value is written as it is,
// without limiting it to its control's range.
void SettingAssignment::applyTo(SoundParameters& params) const
{
    if (field->scalar)
        params.*(field->scalar) = value;
    else
        (params.*(field->perHarmonic))[static_cast<size_t>(index)] = value;
}

// For "harmonicVolume[3]=16384" the equals sign is at 17 and the bracket at 14, so the name is the
// first 14 characters and the index text is 17 - 14 - 2 = 1 character, "3". The result keeps no
// view into `text`, which may go away afterwards.
SettingAssignmentParse parseSettingAssignment(std::string_view text)
{
    // The first equals sign divides the text; a second one lands in the value, so "mono=1=2" fails
    // as not an integer.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return failure("'" + std::string(text) + "': expected NAME=VALUE");
    const std::string_view target = text.substr(0, equals);
    const std::string_view valueText = text.substr(equals + 1);

    std::string_view name = target;
    std::optional<std::string_view> indexText;
    if (const size_t bracket = target.find('['); bracket != std::string_view::npos) {
        name = target.substr(0, bracket);
        // Also keeps the length below from wrapping: for "mono[" the last character is the opening
        // bracket, so it is refused before 5 - 4 - 2 is computed.
        if (target.back() != ']')
            return failure("'" + std::string(target) + "': expected NAME[INDEX]");
        indexText = target.substr(bracket + 1, target.size() - bracket - 2);
    }

    const SettingField* field = findSettingField(name);
    if (!field)
        return failure("unknown setting '" + std::string(name) + "'");

    SettingAssignment assignment;
    assignment.field = field;
    const std::string range = "0.." + std::to_string(HarmonicCount - 1);
    if (field->scalar) {
        if (indexText)
            return failure("'" + std::string(target) + "': " + std::string(name) + " takes no index");
    } else {
        if (!indexText)
            return failure("'" + std::string(target) + "': " + std::string(name) + " needs an index " +
                           range + ", e.g. " + std::string(name) + "[0]");
        const std::optional<int32_t> index = parseInt32(*indexText);
        // An index that is no number, such as the empty one in "harmonicOn[]", gets the same
        // message as one out of range.
        if (!index || *index < 0 || *index >= HarmonicCount)
            return failure("'" + std::string(target) + "': index out of range " + range);
        assignment.index = *index;
    }

    // An empty value, as in "durationMs=", is refused. A number outside the control's range passes
    // here, such as durationMs=50, which the job's write-back turns into 100.
    const std::optional<int32_t> value = parseInt32(valueText);
    if (!value)
        return failure("'" + std::string(text) + "': the value is not a 32-bit integer");
    assignment.value = *value;
    return {assignment, {}};
}

} // namespace kalvitone::cli
