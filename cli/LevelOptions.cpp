/*
 * Declares the level, trim and format options to CLI11, then turns what it parsed into mastering
 * settings. addLevelOptions binds the options to fields of a LevelOptionText, which must therefore
 * outlive the parse. settleLevelOptions runs after the parse, copies the values across and then
 * tests the combinations that no single option can judge. An empty string means success; otherwise
 * the text is the message for the first problem found.
 */
#include "cli/LevelOptions.h"

#include "mastering/Resample.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace kalvitone::cli {

namespace {

struct BitsName {
    const char* name;
    mastering::SampleFormat format;
};
// The names must match the set --bits accepts in addLevelOptions: one accepted there but absent
// here would leave the sample format unset without a message.
constexpr BitsName BitsNames[] = {
    {"8", mastering::SampleFormat::Unsigned8},
    {"16", mastering::SampleFormat::Signed16},
    {"24", mastering::SampleFormat::Signed24},
    {"32f", mastering::SampleFormat::Float32},
};

// Returns the message that refuses the text, leaving `into` untouched, or an empty string once
// `into` is set.
std::string trimProblem(const std::string& text, std::optional<double>& into)
{
    if (text.empty()) {
        into = mastering::DefaultQuietDb;
        return {};
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text: "-60dB" is refused because parsing stops at the "d".
    // A level of 0 is refused too, while LowestQuietDb itself is accepted.
    if (error != std::errc() || stop != end || value < mastering::LowestQuietDb || value >= 0)
        return "--trim " + text + ": not a level in dBFS from " +
               std::to_string(int(mastering::LowestQuietDb)) + " to below 0";
    into = value;
    return {};
}

} // namespace

void addLevelOptions(CLI::App& app, LevelOptionText& text)
{
    // Both ends of the range are accepted, and the three level options share it although their
    // units differ.
    const auto levelRange = CLI::Range(mastering::LowestTargetDb, mastering::HighestTargetDb);
    app.add_option("--loudness", text.loudness,
                   "Bring each sound to this integrated loudness (e.g. -16, -18, -23), held under the "
                   "true-peak ceiling")
        ->type_name("LUFS")
        ->check(levelRange);
    app.add_option("--true-peak", text.truePeak,
                   "The true-peak ceiling of --loudness (default -1.0); alone, bring the true peak to it")
        ->type_name("DBTP")
        ->check(levelRange);
    app.add_option("--peak", text.peak,
                   "Bring the sample peak to this level; with --loudness, a ceiling for it")
        ->type_name("DBFS")
        ->check(levelRange);
    app.add_flag("--same-gain", text.sameGain,
                 "Give every output of the run the one gain that brings the loudest to the level, "
                 "so that their relative levels stay");
    // Zero or one value is expected, so --trim may stand alone. No check is attached here;
    // trimProblem tests the level after the parse.
    app.add_option("--trim", text.trim,
                   "Cut the leading and trailing frames below DB dBFS (default -60) and fade the new "
                   "ends as the engine fades")
        ->type_name("[DB]")
        ->expected(0, 1);
    app.add_option("--rate", text.rate, "Resample the 44.1 kHz (or the sound's own rate) render to this rate")
        ->type_name("HZ")
        ->check(CLI::Range(mastering::MinResampleRate, mastering::MaxResampleRate));
    app.add_option("--bits", text.bits,
                   "The samples of the file: 8, 16, 24 (Wave, FLAC) or 32f (32-bit float, Wave)")
        ->type_name("8|16|24|32f")
        ->check(CLI::IsMember({"8", "16", "24", "32f"}));
    app.add_flag("--seamless", text.seamless,
                 "For a sound whose Loop is on: fold its faded ends into a crossfade so that it repeats "
                 "without a dip (the file is up to 160 ms shorter)");
    app.add_flag("--loop-points", text.loopPoints,
                 "For a sound whose Loop is on: mark the whole file as an endless loop (a Wave smpl "
                 "chunk, LOOPSTART and LOOPLENGTH in FLAC and Ogg)");
}

// When a message is returned `into` may be half filled: a refused --trim returns before the sample
// format, same gain, seamless loop and loop points are copied.
std::string settleLevelOptions(const LevelOptionText& text, AudioFormat format, bool rendersSound,
                               bool analyzes, LevelOptions& into)
{
    mastering::MasteringOptions& m = into.mastering;
    m.levels.loudnessLufs = text.loudness;
    m.levels.truePeakDbtp = text.truePeak;
    m.levels.samplePeakDbfs = text.peak;
    m.rate = text.rate;
    if (text.trim)
        if (std::string problem = trimProblem(*text.trim, m.trimDb); !problem.empty())
            return problem;
    // Without --bits the text is empty, so no name matches and the sample format is not touched.
    for (const BitsName& entry : BitsNames)
        if (text.bits == entry.name)
            into.sampleFormat = entry.format;
    into.sameGain = text.sameGain;
    m.seamlessLoop = text.seamless;
    into.loopPoints = text.loopPoints;

    // given() reads `into`, so this must follow the copying above.
    if (!into.given())
        return {};
    // Comes before the next rule, which --analyze satisfies: loop points need a written file, so
    // analyzing alone is not enough.
    if (into.loopPoints && !rendersSound)
        return "--loop-points marks the files written; give -o or --out-dir";
    if (!rendersSound && !analyzes)
        return "--loudness, --true-peak, --peak, --same-gain, --trim, --rate, --bits and --seamless "
               "change the files written; give -o, --out-dir or --analyze";
    if (analyzes && into.sameGain)
        return "--analyze measures each sound alone; --same-gain goes with -o or --out-dir";
    if (into.sameGain && !m.levels.any())
        return "--same-gain shares the gain of a level; give --loudness, --true-peak or --peak";
    if (into.sampleFormat && format == AudioFormat::OggVorbis)
        return "--bits is for Wave and FLAC files; Ogg Vorbis has no sample size";
    // An unset sampleFormat compares unequal to Float32, so FLAC without --bits passes.
    if (into.sampleFormat == mastering::SampleFormat::Float32 && format == AudioFormat::Flac)
        return "--bits 32f is for Wave files; FLAC takes 8, 16 or 24";
    return {};
}

} // namespace kalvitone::cli
