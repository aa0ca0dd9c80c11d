// The command line: what each form fills in, and which forms are usage errors (status 2).

#include "cli/RenderOptions.h"
#include "KalvitoneVersion.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kalvitone::cli {
namespace {

// What one run of the parser leaves behind: its verdict, the record it filled and the text of both
// streams. Each parse starts from a fresh record, so nothing carries over from one case to the
// next.
struct Parsed {
    ParseOutcome outcome;
    RenderOptions options;
    std::string out;
    std::string err;
};

// Runs the parser on the arguments as main would hand them over, and copies both streams into
// strings for the tests to compare. The array holds no null pointer after the last argument, so
// the parser has to stop by the count it is given.
Parsed parse(std::initializer_list<const char*> arguments)
{
    // Stands in for argv[0]. The first real argument is then at index 1, and an empty list still
    // gives a count of 1.
    std::vector<const char*> argv {"kalvitone-render"};
    argv.insert(argv.end(), arguments);
    Parsed p;
    std::ostringstream out, err;
    p.outcome = parseRenderOptions(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

using Strings = std::vector<std::string>;

TEST(RenderOptions, FillsTheRecord)
{
    // The document stands between two --set pairs, and long and short options are mixed, so this
    // also checks that options may come before and after a document.
    Parsed p = parse({"--set",
                      "durationMs=2000",
                      "boom.kvt",
                      "--set",
                      "harmonicVolume[3]=16384",
                      "--wave",
                      "saw.tbl",
                      "--envelope",
                      "env.tbl",
                      "--fm",
                      "fm.kvt",
                      "-o",
                      "boom.wav",
                      "--print",
                      "--save",
                      "copy.kvt",
                      "-j",
                      "4",
                      "--threads",
                      "2",
                      "-q"});
    // The message is printed when the parse is refused. ASSERT stops the test there, since the
    // fields below mean little after a failed parse.
    ASSERT_TRUE(p.outcome.run) << p.err;
    EXPECT_EQ(p.options.documents, Strings {"boom.kvt"}); // --set takes exactly one value
    EXPECT_EQ(p.options.outputPath, "boom.wav");
    EXPECT_EQ(p.options.waveTableFile, "saw.tbl");
    EXPECT_EQ(p.options.envelopeTableFile, "env.tbl");
    EXPECT_EQ(p.options.fmTableFile, "fm.kvt");
    EXPECT_TRUE(p.options.print);
    EXPECT_EQ(p.options.savePath, "copy.kvt");
    EXPECT_EQ(p.options.jobs, 4u);
    EXPECT_EQ(p.options.threads, 2u);
    EXPECT_TRUE(p.options.quiet);
    // The elements are indexed below, so a wrong count has to end the test before a missing one is
    // read.
    ASSERT_EQ(p.options.settings.size(), 2u);
    // Settings keep the order of the command line: durationMs came first, before the document, and
    // harmonicVolume second.
    EXPECT_EQ(p.options.settings[0].field->name, "durationMs");
    EXPECT_EQ(p.options.settings[1].field->name, "harmonicVolume");
    // harmonicVolume[3] is split on reading: the field's name comes without the brackets, and the
    // 3 becomes the index.
    EXPECT_EQ(p.options.settings[1].index, 3);
    EXPECT_EQ(p.err, "");
}

TEST(RenderOptions, AcceptsEachWayOfRunning)
{
    struct Case {
        // An initializer_list only refers to its elements. The array behind it lives as long as
        // the local table that is brace-initialized with it, so a Case copied to somewhere
        // longer-lived would be left pointing at nothing.
        std::initializer_list<const char*> arguments;
        Strings documents;
        // True for the cases with -o or --out-dir. Printing or saving the parameters is a complete
        // run too, but one without sound.
        bool rendersSound;
    };
    // clang-format off
    const Case cases[] = {
        {{"-o", "default.wav"}, {}, true},
        {{"--output", "default.wav"}, {}, true},
        {{"boom.kvt", "-o", "boom.wav"}, {"boom.kvt"}, true},
        {{"a.kvt", "b.kvt", "--out-dir", "out"}, {"a.kvt", "b.kvt"}, true},
        {{"a.kvt", "--out-dir", "out"}, {"a.kvt"}, true},
        {{"--print"}, {}, false},
        {{"boom.kvt", "--save", "mended.kvt"}, {"boom.kvt"}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        Parsed p = parse(c.arguments);
        // The first argument labels the case in a failure message, so each list in this table
        // needs at least one element.
        SCOPED_TRACE(*c.arguments.begin());
        // ASSERT leaves the whole test body, so the first refused case also keeps the cases after
        // it from running.
        ASSERT_TRUE(p.outcome.run) << p.err;
        EXPECT_EQ(p.options.documents, c.documents);
        EXPECT_EQ(p.options.rendersSound(), c.rendersSound);
    }
}

// There is a third step after these two: with neither a known extension nor --format, the result
// is Wave, as for -o boom. The .snd of boom.snd names no format, so --format ogg decides there.
// Letter case in the extension does not matter: Boom.OGG is Ogg Vorbis. Both may be given when
// they agree; a contradiction is a usage error, tested below.
TEST(RenderOptions, TheFormatComesFromTheExtensionOfOElseFromFormat)
{
    struct Case {
        std::initializer_list<const char*> arguments;
        AudioFormat format;
    };
    // clang-format off
    const Case cases[] = {
        {{"-o", "boom.wav"}, AudioFormat::Wave},
        {{"-o", "boom.flac"}, AudioFormat::Flac},
        {{"-o", "out/Boom.OGG"}, AudioFormat::OggVorbis},
        {{"-o", "boom.snd", "--format", "ogg"}, AudioFormat::OggVorbis},
        {{"-o", "boom"}, AudioFormat::Wave},
        {{"-o", "boom.flac", "--format", "flac"}, AudioFormat::Flac},
        {{"-o", "-", "--format", "flac"}, AudioFormat::Flac},
        {{"-o", "-"}, AudioFormat::Wave},
        {{"a.kvt", "--out-dir", "out.flac"}, AudioFormat::Wave}, // a folder's name says nothing
        {{"a.kvt", "--out-dir", "out", "--format", "ogg"}, AudioFormat::OggVorbis},
    };
    // clang-format on
    for (const Case& c : cases) {
        Parsed p = parse(c.arguments);
        // The whole list is the label, because most cases here begin with -o and the first
        // argument would not tell them apart.
        SCOPED_TRACE(
            testing::PrintToString(std::vector<std::string>(c.arguments.begin(), c.arguments.end())));
        ASSERT_TRUE(p.outcome.run) << p.err;
        EXPECT_EQ(p.options.format, c.format);
    }
}

// Number options take plain digits only: 0x8, +4 and a 2 with a space before it are refused, not
// read in part. The format name after --format has to be lower case, although an extension may be
// in capitals.
TEST(RenderOptions, UsageErrorsNameTheProblem)
{
    // Short and long forms are one option. -o followed by --output counts as the same option given
    // 2 times, and a missing or bad value is reported under the long name, so -j 0 is answered
    // with --jobs '0'.
    struct Case {
        std::initializer_list<const char*> arguments;
        const char* problem; // a part of the message
    };
    // clang-format off
    const Case cases[] = {
        {{}, "nothing to do"},
        {{"boom.kvt"}, "nothing to do"},
        {{"a.kvt", "b.kvt", "-o", "x.wav"}, "-o writes one sound"},
        {{"a.kvt", "-o", "x.wav", "--out-dir", "out"}, "-o and --out-dir do not go together"},
        {{"--out-dir", "out"}, "--out-dir needs at least one document"},
        {{"a.kvt", "b.kvt", "--out-dir", "out", "--print"}, "at most one document"},
        {{"a.kvt", "b.kvt", "--out-dir", "out", "--save", "x.kvt"}, "at most one document"},
        {{"--bogus", "-o", "x.wav"}, "unknown option '--bogus'"},
        {{"-o"}, "--output needs a value (FILE.wav)"},
        {{"-o", "a.wav", "--set"}, "--set needs a value (NAME=VALUE)"},
        {{"-o", "a.wav", "--output", "b.wav"}, "--output is given 2 times; give it once"},
        {{"-o", "a.wav", "--print=0"}, "--print takes no value"},
        {{"--set", "volume=loud", "-o", "x.wav"}, "--set 'volume=loud': the value is not a 32-bit integer"},
        {{"--set", "volumes=1", "-o", "x.wav"}, "--set unknown setting 'volumes'"},
        {{"--set", "harmonicOn[9]=1", "-o", "x.wav"}, "index out of range 0..7"},
        {{"-o", "x.ogg", "--format", "flac"}, "--format flac contradicts the extension of -o x.ogg"},
        {{"--print", "--format", "flac"}, "--format goes with -o or --out-dir"},
        {{"-o", "x", "--format", "mp3"}, "--format 'mp3': not wav, flac or ogg"},
        {{"-o", "x", "--format", "FLAC"}, "--format 'FLAC': not wav, flac or ogg"},
        {{"a.kvt", "--out-dir", "out", "-j", "0"}, "--jobs '0': not a whole number from 1 to 256"},
        {{"a.kvt", "--out-dir", "out", "-j", "many"}, "--jobs 'many': not a whole number from 1 to 256"},
        {{"a.kvt", "--out-dir", "out", "-j", "0x8"}, "--jobs '0x8': not a whole number from 1 to 256"},
        {{"a.kvt", "--out-dir", "out", "-j", "+4"}, "--jobs '+4': not a whole number from 1 to 256"},
        {{"-o", "x.wav", "--threads", "0"}, "--threads '0': not a whole number from 1 to 256"},
        {{"-o", "x.wav", "--threads", " 2"}, "--threads ' 2': not a whole number from 1 to 256"},
        {{"-o", "x.mp3"}, "-o x.mp3: no format is written as .mp3; the formats are wav, flac, ogg"},
        {{"--print", "--loudness", "-18"}, "change the files written; give -o, --out-dir or --analyze"},
        {{"--print", "--seamless"}, "--seamless change the files written"},
        {{"--vary-pitch", "1", "-o", "x.wav"}, "--vary-pitch and --vary-level go with --variations"},
        {{"--variations", "2", "--out-dir", "d", "--vary-pitch", "13"}, "--vary-pitch"},
        {{"--variations", "2", "--out-dir", "d", "--vary-level", "-1"}, "--vary-level"},
        {{"--analyze", "--loop-points"}, "--loop-points marks the files written; give -o or --out-dir"},
        {{"-o", "x.wav", "--loudness", "-70"}, "--loudness"},
        {{"-o", "x.wav", "--loudness", "3"}, "--loudness"},
        {{"-o", "x.wav", "--same-gain"}, "--same-gain shares the gain of a level"},
        {{"-o", "x.ogg", "--bits", "24"}, "Ogg Vorbis has no sample size"},
        {{"-o", "x.flac", "--bits", "32f"}, "--bits 32f is for Wave files"},
        {{"-o", "x.wav", "--bits", "12"}, "--bits"},
        {{"-o", "x.wav", "--rate", "4000"}, "--rate"},
        {{"-o", "x.wav", "--trim=0"}, "--trim 0: not a level in dBFS"},
        {{"-o", "x.wav", "--trim=loud"}, "--trim loud: not a level in dBFS"},
        {{"--analyze", "-o", "x.wav"}, "--analyze measures the sounds and writes no file"},
        {{"--analyze", "--print"}, "only one of -o -, --save -, --print, --print-text and --analyze"},
        {{"--analyze", "a.kvt", "b.kvt", "--loudness", "-18", "--same-gain"}, "--analyze measures each sound alone"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Parsed p = parse(c.arguments);
        // The expected text is the label here, because the first case has no arguments and there
        // would be no first element to read.
        SCOPED_TRACE(c.problem);
        // EXPECT and not ASSERT, so that one failing case does not hide the results of the others.
        EXPECT_FALSE(p.outcome.run);
        EXPECT_EQ(p.outcome.exitStatus, ExitStatus::Usage);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // message begins with the program's name.
        EXPECT_EQ(p.err.rfind("kalvitone-render: ", 0), 0u) << p.err;
        EXPECT_NE(p.err.find(c.problem), std::string::npos) << p.err;
        // The message belongs to the error stream alone; the other stream is where help and
        // version text go.
        EXPECT_EQ(p.out, "");
    }
}

TEST(RenderOptions, DesignOptionsFillTheRecord)
{
    Parsed p =
        parse({"--generate", "laser", "--seed", "18446744073709551615", "--mutate", "15", "-o", "x.wav"});
    ASSERT_TRUE(p.outcome.run) << p.err;
    EXPECT_EQ(p.options.generate, "laser");
    // The greatest 64-bit unsigned value, 2^64 - 1. It would not survive a detour through a signed
    // 64-bit integer or a double. The next number up, ending in 616, is refused in the test below.
    EXPECT_EQ(p.options.seed, std::optional<uint64_t>(18446744073709551615ull));
    // The field is optional, so a given value can be told from none, even when it is 0: --mutate 0
    // is among the accepted cases below.
    EXPECT_EQ(p.options.mutate, std::optional<int32_t>(15));
    EXPECT_TRUE(p.options.documents.empty());

    struct Case {
        // With this one member, each case needs two pairs of braces: the outer for the Case, the
        // inner for the list. The table holds both ends of the ranges: --mutate 0 and 100,
        // --variations 1 and 999. Their neighbours, --mutate 101 and --variations 0, are refused
        // in the next test.
        std::initializer_list<const char*> arguments;
    };
    // clang-format off
    const Case accepted[] = {
        {{"--generate", "random", "--print"}},
        {{"--generate", "bell", "--save", "bell.kvt", "--play"}},
        {{"--sound", "coin-bright", "--mutate", "0", "-o", "coin.wav"}},
        {{"--sound", "coin-bright", "--variations", "8", "--out-dir", "coins"}},
        {{"boom.kvt", "--mutate", "100", "--variations", "999", "--out-dir", "out"}},
        {{"--variations", "1", "--out-dir", "out"}},
        {{"--list-categories"}},
        {{"--list-sounds", "--list-categories"}},
    };
    // clang-format on
    for (const Case& c : accepted) {
        Parsed q = parse(c.arguments);
        SCOPED_TRACE(*c.arguments.begin());
        // The listing options count as a run too, unlike --help and --version, which the parser
        // answers itself before it reports that there is nothing to run.
        EXPECT_TRUE(q.outcome.run) << q.err;
    }
}

// A word after an option that needs a value is taken as that value even when it begins with a
// dash: --seed -4 is reported as a bad number, not as an unknown option. --lock splits its value
// at commas and names just the part it does not know, here pitch out of durationMs,pitch.
TEST(RenderOptions, DesignUsageErrorsNameTheProblem)
{
    struct Case {
        std::initializer_list<const char*> arguments;
        // Long lists of names are quoted only up to their first entries, so names added further on
        // do not break the case.
        const char* problem; // a part of the message
    };
    // clang-format off
    const Case cases[] = {
        {{"--generate", "lazer", "-o", "x.wav"},
         "unknown category 'lazer'; the categories are pickup, laser, explosion"},
        {{"--generate", "", "-o", "x.wav"}, "--generate: the name is empty"},
        {{"--generate", "laser", "boom.kvt", "-o", "x.wav"}, "--generate chooses the sound; give no document"},
        {{"--sound", "coin-bright", "boom.kvt", "-o", "x.wav"}, "--sound chooses the sound"},
        {{"--generate", "laser", "--sound", "coin-bright", "-o", "x.wav"}, "give one of them"},
        {{"--seed", "4", "-o", "x.wav"}, "--seed goes with --generate, --mutate or --variations"},
        {{"--lock", "durationMs", "-o", "x.wav"}, "--lock goes with --generate, --mutate or --variations"},
        {{"--lock", "durationMs,pitch", "--mutate", "5", "-o", "x.wav"},
         "--lock: unknown name 'pitch'; the names are sampleFormat, "},
        {{"--seed", "-4", "--generate", "laser", "-o", "x.wav"}, "--seed '-4': not a whole number"},
        {{"--seed", "18446744073709551616", "--generate", "laser", "-o", "x.wav"}, "not a whole number"},
        {{"--seed", "4x", "--generate", "laser", "-o", "x.wav"}, "not a whole number"},
        {{"--mutate", "101", "-o", "x.wav"}, "--mutate '101': not a whole number from 0 to 100"},
        {{"--mutate", "0x10", "-o", "x.wav"}, "--mutate '0x10': not a whole number from 0 to 100"},
        {{"--mutate", "1e1", "-o", "x.wav"}, "--mutate '1e1': not a whole number from 0 to 100"},
        {{"--variations", "0", "--out-dir", "out"}, "--variations '0': not a whole number from 1 to 999"},
        {{"--variations", "3", "-o", "x.wav"}, "give --out-dir DIR"},
        {{"--variations", "3", "--out-dir", "out", "--save", "x.kvt"}, "writes its own files"},
        {{"a.kvt", "b.kvt", "--variations", "3", "--out-dir", "out"}, "varies one sound"},
        {{"a.kvt", "b.kvt", "--mutate", "3", "--out-dir", "out"}, "varies one sound"},
        {{"--generate", "laser", "--out-dir", "out"}, "use -o for one sound, or --variations N"},
        {{"--list-sounds", "-o", "x.wav"}, "go with no other option"},
        {{"--list-categories", "--generate", "laser"}, "go with no other option"},
        {{"--list-categories", "-j", "2", "--threads", "3"}, "go with no other option"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Parsed p = parse(c.arguments);
        SCOPED_TRACE(c.problem);
        EXPECT_FALSE(p.outcome.run);
        EXPECT_EQ(p.outcome.exitStatus, ExitStatus::Usage);
        // The text may stand anywhere in the message. The seed one above the 64-bit maximum has to
        // end up here as an error; wrapped around, it would quietly become 0.
        EXPECT_NE(p.err.find(c.problem), std::string::npos) << p.err;
    }
}

// Every number is read in decimal, a leading 0 included, whichever option takes it.
TEST(RenderOptions, NumbersAreDecimal)
{
    // These values tell the bases apart: read as octal, 010 would be 8 and 012 would be 10, and 08
    // is no octal number at all. 007 is 7 either way, so it shows only that leading zeros are
    // accepted.
    Parsed p = parse({"--sound", "coin", "--seed", "007", "--mutate", "010", "--variations", "012",
                      "--out-dir", "out", "--threads", "08"});
    ASSERT_TRUE(p.outcome.run) << p.err;
    EXPECT_EQ(p.options.seed, std::optional<uint64_t>(7));
    EXPECT_EQ(p.options.mutate, std::optional<int32_t>(10));
    EXPECT_EQ(p.options.variations, 12);
    EXPECT_EQ(p.options.threads, 8u);
    Parsed jobs = parse({"a.kvt", "--out-dir", "out", "-j", "010"});
    ASSERT_TRUE(jobs.outcome.run) << jobs.err;
    EXPECT_EQ(jobs.options.jobs, 10u);
}

TEST(RenderOptions, HelpAndVersionPrintAndStop)
{
    for (const char* form : {"--version", "-v"}) {
        Parsed version = parse({form});
        // Nothing is left to run, yet the status is Success: a caller has to look at both, since
        // run is false for usage errors as well.
        EXPECT_FALSE(version.outcome.run);
        EXPECT_EQ(version.outcome.exitStatus, ExitStatus::Success);
        // The three pieces are joined at compile time, which works only while KALVITONE_VERSION is
        // a macro for a string literal.
        EXPECT_EQ(version.out, "kalvitone-render " KALVITONE_VERSION "\n");
    }

    Parsed help = parse({"--help"});
    EXPECT_FALSE(help.outcome.run);
    EXPECT_EQ(help.outcome.exitStatus, ExitStatus::Success);
    // Looks for the names only, anywhere in the text; their order and descriptions are free to
    // change.
    for (const char* option :
         {"--out-dir", "--set", "--wave", "--envelope", "--fm", "--print", "--save", "--generate", "--sound",
          "--seed", "--mutate", "--variations", "--list-categories", "--list-sounds", "--quiet"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    std::istringstream lines(help.out);
    // getline drops the line break, so the limit of 80 applies to the text alone. size() counts
    // bytes, so a character outside ASCII would count more than once in UTF-8.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
}

TEST(RenderOptions, LevelOptionsFillTheRecordAndAreOffWithoutThem)
{
    Parsed plain = parse({"-o", "x.wav"});
    ASSERT_TRUE(plain.outcome.run) << plain.err;
    // With no level option on the command line the whole group has to report itself as not given.
    EXPECT_FALSE(plain.options.levels.given());

    // --trim stands here without a value, directly before --rate, which must not be taken for its
    // level. -18 and -3, in contrast, are values although they begin with a dash.
    Parsed p = parse({"a.kvt", "--out-dir", "out", "--loudness", "-18", "--peak", "-3", "--same-gain",
                      "--trim", "--rate", "48000", "--bits", "24"});
    ASSERT_TRUE(p.outcome.run) << p.err;
    const mastering::MasteringOptions& m = p.options.levels.mastering;
    EXPECT_EQ(m.levels.loudnessLufs, std::optional<double>(-18));
    // Read through truePeakLimit(), which yields a ceiling although --true-peak is absent here.
    // The second parse gives that option and reads the stored value, truePeakDbtp, directly.
    EXPECT_EQ(m.levels.truePeakLimit(), std::optional<double>(-1.0)); // the default ceiling
    EXPECT_EQ(m.levels.samplePeakDbfs, std::optional<double>(-3));
    // The level that a bare --trim stands for. Another one is attached with an equals sign, as in
    // --trim=-50 below.
    EXPECT_EQ(m.trimDb, std::optional<double>(-60));
    EXPECT_EQ(m.rate, std::optional<int32_t>(48000));
    EXPECT_EQ(p.options.levels.sampleFormat, std::optional(mastering::SampleFormat::Signed24));
    EXPECT_TRUE(p.options.levels.sameGain);

    // 32f is accepted because the output is a Wave file; the same size with a .flac name is one of
    // the usage errors above.
    Parsed q = parse({"-o", "x.wav", "--true-peak", "-2", "--trim=-50", "--bits", "32f"});
    ASSERT_TRUE(q.outcome.run) << q.err;
    EXPECT_EQ(q.options.levels.mastering.levels.truePeakDbtp, std::optional<double>(-2));
    EXPECT_EQ(q.options.levels.mastering.trimDb, std::optional<double>(-50));
    EXPECT_EQ(q.options.levels.sampleFormat, std::optional(mastering::SampleFormat::Float32));
}

} // namespace
} // namespace kalvitone::cli
