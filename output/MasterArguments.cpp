/*
 * Carries mastering options, level outcomes and gain choices across as text, with a writer and a
 * reader for each. The pairs depend on each other: a key, a position or a code changed on one side
 * must change on the other. Options that are not set are left out of the request, so the reader
 * leaves them at their defaults. Answers have no keys and are read by position, which is why
 * numbersOf insists on an exact count before anything is indexed.
 */
#include "output/MasterArguments.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kalvitone {

namespace {

struct BitsWord {
    const char* word;
    mastering::SampleFormat format;
};
// Used for writing and for reading, so each word is spelled in one place.
constexpr BitsWord BitsWords[] = {
    {"8", mastering::SampleFormat::Unsigned8},
    {"16", mastering::SampleFormat::Signed16},
    {"24", mastering::SampleFormat::Signed24},
    {"32f", mastering::SampleFormat::Float32},
};

std::string exact(double value)
{
    // 40 characters are ample: 17 digits with sign, point and exponent take at most 24. Infinity
    // comes out as "-inf" or "inf", which strtod reads back.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::optional<double> number(const std::string& text)
{
    // strtod would consume nothing here and stop at the terminator, so empty text would pass as 0
    // without this test.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" ends at the x and is refused.
    if (*end != '\0')
        return std::nullopt;
    return value;
}

// The order here is the order in the line, and measuresAt must take the values back in the same
// one.
void addMeasures(std::vector<double>& values, const mastering::LevelMeasures& m)
{
    values.insert(values.end(), {m.integratedLufs, m.truePeakDbtp, m.samplePeakDbfs, m.durationMs,
                                 m.leadingQuietMs, m.trailingQuietMs});
}

// Reads v[i] to v[i + 5] without a range test; the caller must have had the count checked by
// numbersOf.
mastering::LevelMeasures measuresAt(const std::vector<double>& v, size_t i)
{
    mastering::LevelMeasures m;
    m.integratedLufs = v[i];
    m.truePeakDbtp = v[i + 1];
    m.samplePeakDbfs = v[i + 2];
    m.durationMs = v[i + 3];
    m.leadingQuietMs = v[i + 4];
    m.trailingQuietMs = v[i + 5];
    return m;
}

std::optional<std::vector<double>> numbersOf(const std::string& line, size_t count)
{
    std::istringstream in(line);
    std::vector<double> values;
    std::string word;
    while (in >> word) {
        const std::optional<double> value = number(word);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    // An exact count lets the callers index the values without further tests.
    if (values.size() != count)
        return std::nullopt;
    return values;
}

std::optional<mastering::GainLimit> limitOf(double code)
{
    // Compared as doubles before the cast, so 1.5 is refused instead of cut to 1, and NaN, which
    // equals nothing, never reaches the conversion.
    if (code != 0 && code != 1 && code != 2 && code != 3)
        return std::nullopt;
    // The code is the enumerator's own number, as the writers produce it, so reordering GainLimit
    // would change the meaning of the text.
    return mastering::GainLimit(int(code));
}

} // namespace

std::vector<std::string> masterArguments(const OutputOptions& options)
{
    const mastering::MasteringOptions& m = options.mastering;
    std::vector<std::string> words = {std::string("format=") + audioFormatExtension(options.format)};
    if (options.sampleFormat)
        for (const BitsWord& bits : BitsWords)
            if (bits.format == *options.sampleFormat)
                words.push_back(std::string("bits=") + bits.word);
    // Tests whether a value is present, not whether it is zero: a gain of 0 is sent as "gain=0",
    // while an unset one adds no word.
    const auto add = [&](const char* key, const std::optional<double>& value) {
        if (value)
            words.push_back(std::string(key) + "=" + exact(*value));
    };
    add("loudness", m.levels.loudnessLufs);
    add("truePeak", m.levels.truePeakDbtp);
    add("peak", m.levels.samplePeakDbfs);
    add("gain", m.gainDb);
    add("trim", m.trimDb);
    if (m.rate)
        words.push_back("rate=" + std::to_string(*m.rate));
    if (m.seamlessLoop)
        words.push_back("seamless=1");
    if (!options.title.empty())
        words.push_back("title=" + options.title);
    return words;
}

std::optional<OutputOptions> optionsOfMasterArguments(const std::vector<std::string>& words)
{
    OutputOptions options;
    mastering::MasteringOptions& m = options.mastering;
    for (const std::string& word : words) {
        // Splits at the first equals sign only, so "title=a=b" gives the title "a=b".
        const size_t equals = word.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "title") {
            options.title = value;
            continue;
        }
        if (key == "format") {
            const std::optional<AudioFormat> format = audioFormatNamed(value);
            if (!format)
                return std::nullopt;
            options.format = *format;
            continue;
        }
        if (key == "seamless") {
            // The writer leaves the word out when the loop is off, so "1" is the only value
            // accepted.
            if (value != "1")
                return std::nullopt;
            m.seamlessLoop = true;
            continue;
        }
        if (key == "bits") {
            for (const BitsWord& bits : BitsWords)
                if (value == bits.word)
                    options.sampleFormat = bits.format;
            if (!options.sampleFormat)
                return std::nullopt;
            continue;
        }
        // Every key still possible here takes a number, so the value is parsed first; an unknown
        // key is refused at the end of the chain.
        const std::optional<double> n = number(value);
        if (!n)
            return std::nullopt;
        if (key == "loudness")
            m.levels.loudnessLufs = n;
        else if (key == "truePeak")
            m.levels.truePeakDbtp = n;
        else if (key == "peak")
            m.levels.samplePeakDbfs = n;
        else if (key == "gain")
            m.gainDb = n;
        else if (key == "trim")
            m.trimDb = n;
        else if (key == "rate")
            m.rate = int32_t(*n);
        else
            return std::nullopt;
    }
    return options;
}

std::string levelOutcomeLine(const LevelOutcome& outcome)
{
    std::vector<double> values;
    addMeasures(values, outcome.before);
    addMeasures(values, outcome.after);
    // The limit's code and the sample count travel as doubles too, which keeps the line one plain
    // list. Counts stay exact up to 2^53.
    values.insert(values.end(),
                  {outcome.gain.gainDb, double(int(outcome.gain.limit)), double(outcome.limitedSamples)});
    std::string line;
    for (const double value : values)
        line += (line.empty() ? "" : " ") + exact(value);
    return line;
}

std::optional<LevelOutcome> levelOutcomeOfLine(const std::string& line)
{
    // Two sets of six measures fill positions 0 to 11; the gain, its limit and the limited samples
    // follow at 12, 13 and 14.
    const std::optional<std::vector<double>> v = numbersOf(line, 15);
    if (!v)
        return std::nullopt;
    const std::optional<mastering::GainLimit> limit = limitOf((*v)[13]);
    if (!limit)
        return std::nullopt;
    LevelOutcome outcome;
    outcome.before = measuresAt(*v, 0);
    outcome.after = measuresAt(*v, 6);
    outcome.gain = {(*v)[12], *limit};
    outcome.limitedSamples = size_t((*v)[14]);
    return outcome;
}

std::string gainLine(const mastering::GainChoice& gain)
{
    // A gain of -2.5 held back by the true peak, code 1, reads "-2.5 1".
    return exact(gain.gainDb) + " " + std::to_string(int(gain.limit));
}

std::optional<mastering::GainChoice> gainOfLine(const std::string& line)
{
    const std::optional<std::vector<double>> v = numbersOf(line, 2);
    if (!v)
        return std::nullopt;
    // The code is checked before the result is built, so an unknown one gives nothing rather than
    // a gain with a meaningless limit.
    const std::optional<mastering::GainLimit> limit = limitOf((*v)[1]);
    if (!limit)
        return std::nullopt;
    return mastering::GainChoice {(*v)[0], *limit};
}

} // namespace kalvitone
