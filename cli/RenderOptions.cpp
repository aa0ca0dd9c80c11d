/*
 * Turns the command line into a RenderOptions, or into one message on the error stream with the
 * exit status for wrong usage. CLI11 does the splitting and stores the values, and the functions
 * below then check what it cannot judge: strict whole numbers, options that exclude each other,
 * and the format behind a file name. Each of these functions returns an empty text when nothing is
 * wrong, so parseRenderOptions stops at the first text that is not empty. The order of the checks
 * matters, because later ones build on what earlier ones have refused or settled. The parser
 * writes straight into the caller's options, so after a refusal they may be partly filled and are
 * not to be used.
 */
#include "cli/RenderOptions.h"

#include "KalvitoneVersion.h"
#include "cli/DesignSteps.h"
#include "cli/HelpText.h"
#include "cli/JobProblem.h"
#include "design/Generators.h"
#include "design/Variation.h"
#include "engine/RenderContext.h"
#include "exchange/SoundText.h"
#include "files/FileIo.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

namespace kalvitone::cli {

namespace {

constexpr const char* Description =
    "Renders Kalvitone sound documents (.kvt, .json, or a sound text 'kvt1:...') to Wave, FLAC or "
    "Ogg Vorbis files, exactly as the program renders them after a fresh start and a Load. Without "
    "a document it renders the default sound.";

constexpr const char* Examples =
    "Examples:\n"
    "  kalvitone-render -o default.wav\n"
    "  kalvitone-render boom.kvt -o boom.wav\n"
    "  kalvitone-render boom.kvt -o boom.flac\n"
    "  kalvitone-render sounds/*.kvt --out-dir out\n"
    "  kalvitone-render sounds/*.kvt --out-dir out --format ogg -j 4\n"
    "  kalvitone-render boom.kvt --set durationMs=2000 --set echoOn=1 -o long.wav\n"
    "  kalvitone-render --wave saw.tbl --print\n"
    "  kalvitone-render 'kvt1:eNrt...' -o shared.wav\n"
    "  kalvitone-render sounds/*.kvt --print-text\n"
    "  kalvitone-render boom.kvt --save boom.json\n"
    "  kalvitone-render --generate laser --seed 42 -o laser.wav --save laser.kvt\n"
    "  kalvitone-render --sound coin-bright --mutate 15 --variations 8 --out-dir out\n"
    "  kalvitone-render starter/*.kvt --out-dir game --loudness -18 --trim\n"
    "  kalvitone-render boom.kvt --rate 48000 --bits 24 -o boom.flac\n"
    "  kalvitone-render --list-categories\n";

constexpr const char* ListingsAloneProblem = "--list-categories and --list-sounds go with no other option";

// What is wrong with the way the run's sound is chosen and varied, or an empty text. A run
// that lists has been checked to have no other option given (listingProblem).
std::string designProblem(const RenderOptions& o)
{
    if (o.lists())
        return {};
    // The category is looked up before any combination is judged, so a misspelt one is answered
    // with the list of names even when other options clash as well.
    if (!o.generate.empty() && !design::isGeneratorName(o.generate))
        return "--generate: unknown category '" + o.generate + "'; the categories are " +
               design::generatorNames();
    // Past this test at most one of the two names is set, which lets the message for a superfluous
    // document pick the right option by looking at generate alone.
    if (!o.generate.empty() && !o.sound.empty())
        return "--generate and --sound each choose the sound; give one of them";
    if (o.startsFromDesign() && !o.documents.empty())
        return std::string(o.generate.empty() ? "--sound" : "--generate") +
               " chooses the sound; give no document";
    if (o.seed && o.generate.empty() && !o.mutate && o.variations == 0)
        return "--seed goes with --generate, --mutate or --variations";
    // The option accepts 1 to 999 only, so 0 can stand for "not given" in this test and in the
    // others that compare variations with 0.
    if (o.variations > 0) {
        if (o.outputDirectory.empty())
            return "--variations writes into a folder; give --out-dir DIR";
        if (o.documents.size() > 1)
            return "--variations varies one sound; give one document or none";
        if (o.print || !o.savePath.empty() || o.play)
            return "--variations writes its own files; not with --print, --save or --play";
    }
    if ((o.varyPitch || o.varyLevel) && o.variations == 0)
        return "--vary-pitch and --vary-level go with --variations";
    if (o.mutate && o.documents.size() > 1)
        return "--mutate varies one sound; give one document or none";
    // The locks are already filled here: parseRenderOptions stores the names before it calls the
    // combination checks.
    if (!o.locks.empty() && o.generate.empty() && !o.mutate && o.variations == 0)
        return "--lock goes with --generate, --mutate or --variations";
    return {};
}

// What is wrong with a combination of options, or an empty text.
std::string combinationProblem(const RenderOptions& o)
{
    // A listing run has to leave here even with an empty text. It has no output option, so the
    // "nothing to do" test further down would refuse it.
    if (std::string problem = designProblem(o); !problem.empty() || o.lists())
        return problem;
    const std::vector<std::string> inputs = {o.waveTableFile, o.envelopeTableFile, o.fmTableFile};
    // Documents and table files draw on the same standard input, so their uses are added up. With
    // "- --wave -" the count is 1 + 1 = 2 and the run is refused; a lone "-" in either place
    // passes.
    size_t standardInputs = std::count(o.documents.begin(), o.documents.end(), StandardStream);
    standardInputs += std::count(inputs.begin(), inputs.end(), StandardStream);
    if (standardInputs > 1)
        return "standard input (-) can be read only once";
    // Only documents are counted here, since only they give an output its name. A table file read
    // from standard input still goes with --out-dir.
    if (!o.outputDirectory.empty() && std::count(o.documents.begin(), o.documents.end(), StandardStream) > 0)
        return "--out-dir names each output after its document; use -o for standard input (-)";
    if (!o.outputDirectory.empty() && std::any_of(o.documents.begin(), o.documents.end(), isSoundText))
        return "--out-dir names each output after its document; use -o for a sound text";
    // Each comparison and flag adds 0 or 1, so the sum is the number of outputs that claim
    // standard output. "-o - --print" gives 2 and is refused, while "-o boom.wav --print" gives 1
    // and passes.
    if ((o.outputPath == StandardStream) + (o.savePath == StandardStream) + o.print + o.printText +
            o.analyze >
        1)
        return "only one of -o -, --save -, --print, --print-text and --analyze can write to standard output";
    // An output added to the options has to be named in this test too, or a run that asks for it
    // alone is turned away.
    if (!o.rendersSound() && !o.print && !o.printText && !o.analyze && o.savePath.empty() && !o.play)
        return "nothing to do: give -o FILE.wav, --out-dir DIR, --print, --print-text, --analyze, --save "
               "FILE.kvt or --play";
    if (o.analyze && (o.rendersSound() || !o.savePath.empty() || o.play))
        return "--analyze measures the sounds and writes no file; not with -o, --out-dir, --save or --play";
    if (o.printText && !o.outputDirectory.empty())
        return "--print-text prints to standard output; not with --out-dir";
    if (!o.outputPath.empty() && !o.outputDirectory.empty())
        return "-o and --out-dir do not go together: -o writes one sound, --out-dir a file per document";
    if (!o.outputPath.empty() && o.documents.size() > 1)
        return "-o writes one sound; use --out-dir DIR to render several documents";
    // Files in the folder are named after documents, so with no document only --variations can
    // fill it. The message depends on whether --generate or --sound chose the sound, because
    // asking for a document would then be wrong advice: designProblem refuses that pair.
    if (!o.outputDirectory.empty() && o.documents.empty() && o.variations == 0)
        return o.startsFromDesign() ? "--out-dir renders documents; use -o for one sound, or --variations N"
                                    : "--out-dir needs at least one document";
    // --print-text is missing here on purpose: it prints a text for each document and so takes
    // several, while --save has one path to write to.
    if ((o.print || !o.savePath.empty()) && o.documents.size() > 1)
        return "--print and --save take at most one document";
    // The test sees --loop as well, because parseRenderOptions has set play for it by now.
    if (o.play && (!o.outputDirectory.empty() || o.documents.size() > 1))
        return "--play plays one sound: one document or none, and not with --out-dir";
    return {};
}

// An -o name whose extension names no format, when --format does not name one: engines that
// import by extension would misread whatever was written under it.
std::string unknownExtensionProblem(const RenderOptions& o, const std::string& formatName)
{
    // Any --format silences this check. Without one, "-o boom.mp3" is refused, "-o boom" is
    // written as Wave, and "-o boom.mp3 --format wav" is accepted as asked.
    if (!formatName.empty() || o.outputPath.empty() || o.outputPath == StandardStream ||
        audioFormatOfPath(o.outputPath))
        return {};
    const std::string extension = std::filesystem::path(o.outputPath).extension().string();
    // A name without an extension misleads nobody about its content. The standard library also
    // finds no extension in a name that merely starts with a dot, such as ".boom", so that passes
    // too.
    if (extension.empty())
        return {};
    return "-o " + o.outputPath + ": no format is written as " + extension +
           "; the formats are wav, flac, ogg (--format FORMAT writes one under any name)";
}

// Settles options.format from -o's extension and --format (empty: not given), or says why they
// do not go together.
std::string formatProblem(RenderOptions& o, const std::string& formatName)
{
    // parseRenderOptions has refused unknown format names before this call, so an empty value here
    // can only mean that --format was not given.
    const std::optional<AudioFormat> asked = formatName.empty() ? std::nullopt : audioFormatNamed(formatName);
    if (asked && !o.rendersSound())
        return "--format goes with -o or --out-dir";
    // "-" is a stream and has no extension to go by; its format comes from --format, or is Wave.
    std::optional<AudioFormat> byName;
    if (o.outputPath != StandardStream)
        byName = audioFormatOfPath(o.outputPath);
    // Naming the same format twice is fine: "-o boom.flac --format flac" passes and "-o boom.flac
    // --format ogg" is refused. With --out-dir there is no -o name to contradict.
    if (asked && byName && *asked != *byName)
        return "--format " + formatName + " contradicts the extension of -o " + shownFileName(o.outputPath);
    // Written out rather than with value_or, which GCC 12 takes for a read of an empty optional.
    if (byName)
        o.format = *byName;
    else if (asked)
        o.format = *asked;
    else
        o.format = AudioFormat::Wave;
    // Comes after the format is settled but does not depend on it; a name refused here ends the
    // run, so the Wave set above is then never used.
    return unknownExtensionProblem(o, formatName);
}

// With a listing flag given, any other option given (a document included) is a problem: the
// listings print and end the run. Asks the parser what was given, so no option can be left out.
std::string listingProblem(const CLI::App& app, const CLI::Option* listCategories,
                           const CLI::Option* listSounds)
{
    if (listCategories->count() == 0 && listSounds->count() == 0)
        return {};
    // The parser keeps the positional documents as an option of their own, so this loop finds them
    // like any other. The two listing flags are skipped, which lets them be given together.
    for (const CLI::Option* option : app.get_options()) {
        if (option != listCategories && option != listSounds && option->count() > 0)
            return ListingsAloneProblem;
    }
    return {};
}

// `text` as a whole number from `min` to `max` in decimal: digits only (no sign, no space, no
// 0x; a leading 0 is a digit like any other), or nothing.
std::optional<uint64_t> decimalNumber(const std::string& text, uint64_t min, uint64_t max)
{
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and accepts no sign for an unsigned type, so " 5", "+5" and "-1"
    // fail at once. A number past 64 bits, such as 18446744073709551616, comes back as an error
    // and not wrapped round. "12x" reads as 12 but stops before the end, which the next test
    // catches, and "007" is 7.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

// An option whose value is a whole number, as given on the command line, and its range.
struct NumberOption {
    // The name is only used in the message about a bad value; the option itself is registered
    // under its own list of names, so the two have to be kept alike.
    const char* name;
    uint64_t min;
    uint64_t max;
    // Held as text so that decimalNumber alone decides what a number looks like, and not the
    // parser's own, more lenient reading.
    std::optional<std::string> text; // as given, when given
    uint64_t value = 0;              // once checked
};

// A "--NAME=VALUE" that gives a flag a value ("--print=0"): the problem, or an empty text.
// The parser would take some values as true or false and refuse others in words of its own.
std::string flagValueProblem(const CLI::App& app, int argc, const char* const* argv)
{
    // Starts at 1 because the first entry is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // After a bare "--" everything is a document name, even one that looks like "--print=0".
        if (argument == "--")
            break;
        // The first equals sign ends the option's name. In "--set=durationMs=2000" that gives
        // "--set", which takes a value and so passes, and the second sign stays part of the value.
        const size_t equals = argument.find('=');
        if (argument.rfind("--", 0) != 0 || equals == std::string_view::npos)
            continue;
        const std::string name(argument.substr(0, equals));
        // An unknown name gives null here and is passed over; the parse that follows reports it as
        // an unknown option.
        const CLI::Option* option = app.get_option_no_throw(name);
        // An expected maximum of 0 values is what sets a flag apart from an option with a value.
        if (option && option->get_expected_max() == 0)
            return name + " takes no value";
    }
    return {};
}

// What the parser's refusal means, in the tool's words: an unknown option, or an option that
// lacks its value (the parser's message starts with the option's name and a colon).
std::string parseProblem(const CLI::App& app, const CLI::ParseError& error)
{
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        // Only the first leftover is named, so a line with several unknown options is corrected
        // one at a time.
        const std::vector<std::string> extras = app.remaining();
        return "unknown option " + (extras.empty() ? std::string() : "'" + extras.front() + "'");
    }
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::string name = message.substr(0, message.find(':'));
        // The lookup guards against a message that does not begin with an option's name: the text
        // found is then no option, and the general answer below is used.
        if (const CLI::Option* option = app.get_option_no_throw(name))
            return name + " needs a value (" + option->get_type_name() + ")";
    }
    return "the command line cannot be read: " + message;
}

} // namespace

// The work runs in four stages: register the options, parse, check the single values, then check
// how they go together. The outcome starts with true only when every stage has passed; help and
// version return false with Success, since the run is over without being wrong. Help and version
// texts go to `out`, problems to `err`.
ParseOutcome parseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::ostream& out,
                                std::ostream& err)
{
    CLI::App app(Description, ProgramName);
    app.formatter(std::make_shared<WrappedHelp>());
    app.footer(Examples);
    app.set_help_flag("-h,--help", "Print this summary of the options and exit");
    app.set_version_flag("-v,--version", std::string(ProgramName) + " " + KALVITONE_VERSION,
                         "Print the version and exit");

    // Options that take one value: the last of several would win, so giving one twice is
    // refused below instead (with TakeLast the parser counts them rather than refusing itself).
    std::vector<CLI::Option*> single;
    // The parser keeps a reference to `into` and fills it during the parse, so each variable
    // passed here must live until then. That is why the number texts and formatName are locals of
    // the whole function.
    auto valueOption = [&](const char* names, auto& into, const char* valueName, const char* description) {
        CLI::Option* option = app.add_option(names, into, description)->type_name(valueName);
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        single.push_back(option);
    };
    NumberOption jobs {"--jobs", 1, MaxConcurrentWrites, {}}; // each job writes one file at a time
    NumberOption threads {"--threads", 1, RenderContext::MaxThreads, {}};
    NumberOption seed {"--seed", 0, UINT64_MAX, {}};
    NumberOption mutate {"--mutate", 0, 100, {}};
    NumberOption variations {"--variations", 1, 999, {}};

    std::vector<std::string> rawSettings;
    // A name without dashes makes this a positional argument, and the vector lets it take any
    // number of documents.
    app.add_option("documents", options.documents,
                   "Sound documents to render: .kvt, .json, or a sound text or link ('kvt1:...')")
        ->type_name("SOUND");
    valueOption("-o,--output", options.outputPath, "FILE.wav",
                "Write the sound to FILE (one document or none): FLAC for .flac, "
                "Ogg Vorbis for .ogg, Wave for .wav; another name is written as --format says");
    valueOption("--out-dir", options.outputDirectory, "DIR",
                "Write each document to DIR/NAME.wav (or .flac, .ogg with --format), NAME being "
                "its file name without extension");
    std::string formatName;
    valueOption("--format", formatName, "wav|flac|ogg",
                "The format of -o and --out-dir: wav (the default), flac (lossless) or ogg "
                "(Ogg Vorbis)");
    valueOption("-j,--jobs", jobs.text, "N",
                "Render N documents of --out-dir at once (default: one per core; 1: one after "
                "another)");
    valueOption("--threads", threads.text, "N",
                "Render each sound on up to N threads (default: one per core, at most 8; in a "
                "batch of several jobs, 1 each); the bytes are the same with any N");
    valueOption("--wave", options.waveTableFile, "FILE.tbl", "Load a table file into the base waveform");
    valueOption("--envelope", options.envelopeTableFile, "FILE.tbl", "Load a table file into the envelope");
    valueOption("--fm", options.fmTableFile, "FILE.tbl", "Load a table file into the FM curve");
    // Without allow_extra_args(false) an option that fills a vector goes on taking arguments: in
    // "--set durationMs=2000 boom.kvt" it would swallow the document as a second setting.
    app.add_option("--set", rawSettings,
                   "Set one setting by its field name, e.g. durationMs=2000 or harmonicVolume[3]=16384; "
                   "repeatable; the value then goes through its control as after a Load")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    app.add_flag("--print", options.print, "Print the settings that would be rendered, as JSON");
    app.add_flag("--print-text", options.printText,
                 "Print each document's settings, as they would be rendered, as a sound text (kvt1:...)");
    app.add_flag("--analyze", options.analyze,
                 "Print each sound's levels as JSON on standard output, an object per line: integrated "
                 "loudness (LUFS), true peak (dBTP), sample peak (dBFS), length and quiet ends (ms, "
                 "below -60 dBFS); with the level and format options, of the sound they would write");
    valueOption("--save", options.savePath, "FILE.kvt",
                "Save the settings that would be rendered as a sound document (JSON for FILE.json)");
    app.add_flag("--play", options.play, "Play the sound and wait until it has ended");
    app.add_flag("--loop", options.loop, "Play the sound looping until interrupted (Ctrl-C)");
    valueOption("--generate", options.generate, "CATEGORY",
                "Start from the category's sound for the seed instead of a document; "
                "'random' for any audible sound (see --list-categories)");
    valueOption("--sound", options.sound, "NAME",
                "Start from the library sound of this name (see --list-sounds)");
    valueOption("--seed", seed.text, "N",
                "The seed of --generate, --mutate and --variations, 0..18446744073709551615 "
                "(without it one is picked and shown)");
    valueOption("--mutate", mutate.text, "PERCENT",
                "Vary the sound: every setting moves by at most PERCENT (0..100) of its own "
                "value (choices from 25 %)");
    valueOption("--variations", variations.text, "N",
                "Write N (1..999) mutations of the sound to DIR/NAME-01.kvt and its render, ... "
                "(with --out-dir; the spread of --mutate, 10 % without it unless --vary-pitch or "
                "--vary-level make them takes), listed in DIR/NAME.json");
    double varyPitch = 0, varyLevel = 0;
    // Unlike the whole numbers, these values are converted and range-checked by the parser itself,
    // so a bad one comes out through parseProblem. The option is returned because the caller needs
    // its count later to tell a given 0 from no option.
    auto rangeOption = [&](const char* name, double& into, const char* unit, double range,
                           const char* description) {
        CLI::Option* option =
            app.add_option(name, into, description)->type_name(unit)->check(CLI::Range(0.0, range));
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        single.push_back(option);
        return option;
    };
    const CLI::Option* varyPitchOption =
        rangeOption("--vary-pitch", varyPitch, "SEMITONES", design::MaxPitchRange,
                    "With --variations: move each variation's pitch by up to SEMITONES either way (0..12), "
                    "its length kept; without --mutate nothing else changes");
    const CLI::Option* varyLevelOption =
        rangeOption("--vary-level", varyLevel, "DB", design::MaxLevelRange,
                    "With --variations: give each variation's file a gain of up to DB either way (0..24), "
                    "beside any level target");
    std::vector<std::string> lockNames;
    app.add_option("--lock", lockNames,
                   "Keep these settings (the names --print shows) or curves (wave, envelope, fm) as they are "
                   "under --mutate, --variations and --generate")
        ->type_name("NAME[,NAME...]")
        ->delimiter(',');
    app.add_flag("--sync", options.sync,
                 "Put each rendered file on the disk before going on (--save always does; renders are "
                 "otherwise left to the system, which is faster)");
    app.add_flag("-q,--quiet", options.quiet,
                 "Show only errors: no progress lines, summary or picked seed on standard error");
    // Filled by the parse like the other locals, and turned into options.levels by
    // settleLevelOptions at the very end.
    LevelOptionText levelText;
    addLevelOptions(app, levelText);
    const CLI::Option* listCategories =
        app.add_flag("--list-categories", options.listCategories, "List the categories of --generate");
    const CLI::Option* listSounds =
        app.add_flag("--list-sounds", options.listSounds, "List the library sounds of --sound");

    // Every refusal in this function goes through here, which keeps the message's form and the
    // exit status the same for all of them.
    auto usageError = [&](const std::string& problem) {
        err << ProgramName << ": " << problem << "\nRun with --help for more information.\n";
        return ParseOutcome {false, ExitStatus::Usage};
    };

    // Has to come before the parse, which would act on the value, and after the last option is
    // registered, because it looks the names up in app.
    if (std::string problem = flagValueProblem(app, argc, argv); !problem.empty())
        return usageError(problem);
    // Help and version requests are thrown as exceptions derived from ParseError. Their handlers
    // must stand before the general one, or asking for help would be reported as a wrong command
    // line.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        app.exit(e, out, err);
        return {false, ExitStatus::Success};
    } catch (const CLI::CallForVersion& e) {
        app.exit(e, out, err);
        return {false, ExitStatus::Success};
    } catch (const CLI::ParseError& e) {
        return usageError(parseProblem(app, e));
    }
    // All spellings of an option share one count, so "-o a.wav --output b.wav" counts as 2 and is
    // refused.
    for (const CLI::Option* option : single)
        if (option->count() > 1)
            return usageError(option->get_name() + " is given " + std::to_string(option->count()) +
                              " times; give it once");

    // set does two jobs: it stores the lock, and its false result tells that the name is unknown.
    for (const std::string& name : lockNames) {
        if (!options.locks.set(name, true))
            return usageError("--lock: unknown name '" + name + "'; the names are " +
                              design::LockSet::nameList());
    }
    // CLI11 takes "" as a value: an empty name would mean "no file" further on.
    if (std::find(options.documents.begin(), options.documents.end(), "") != options.documents.end())
        return usageError("a document's file name is empty");
    // The count is needed because "--sound ''" and no --sound at all leave the same empty field.
    // Without this test the first would quietly render the default sound.
    for (const char* name : {"--generate", "--sound"}) {
        const CLI::Option* option = app.get_option(name);
        if (option->count() > 0 && option->as<std::string>().empty())
            return usageError(std::string(name) + ": the name is empty");
    }
    // These fields also use an empty text for "not given", so an empty name, say from an unset
    // shell variable, is refused here before it can pass for a missing option.
    for (const char* name : {"-o", "--out-dir", "--wave", "--envelope", "--fm", "--save"}) {
        const CLI::Option* option = app.get_option(name);
        if (option->count() > 0 && option->as<std::string>().empty())
            return usageError(std::string(name) + ": the file name is empty");
    }

    // The loop goes over pointers so that the checked value lands in the variables themselves,
    // where the assignments below read it.
    for (NumberOption* number : {&jobs, &threads, &seed, &mutate, &variations}) {
        if (!number->text)
            continue;
        const std::optional<uint64_t> value = decimalNumber(*number->text, number->min, number->max);
        if (!value)
            return usageError(std::string(number->name) + " '" + *number->text +
                              "': not a whole number from " + std::to_string(number->min) + " to " +
                              std::to_string(number->max));
        number->value = *value;
    }
    // Each value lies within its option's range, so it fits its field.
    if (jobs.text)
        options.jobs = static_cast<unsigned>(jobs.value);
    if (threads.text)
        options.threads = static_cast<unsigned>(threads.value);
    if (seed.text)
        options.seed = seed.value;
    if (mutate.text)
        options.mutate = static_cast<int32_t>(mutate.value);
    if (variations.text)
        options.variations = static_cast<int32_t>(variations.value);
    // The count decides and not the value, so a range given as 0 is handed on as well.
    if (varyPitchOption->count() > 0)
        options.varyPitch = varyPitch;
    if (varyLevelOption->count() > 0)
        options.varyLevel = varyLevel;
    // formatProblem relies on this test, as it takes an unknown name for no name.
    if (!formatName.empty() && !audioFormatNamed(formatName))
        return usageError("--format '" + formatName + "': not wav, flac or ogg");
    // --loop implies --play and has to be folded in before the combination checks, which look at
    // play only. Otherwise "--loop" alone would end as "nothing to do".
    options.play = options.play || options.loop;
    // The assignments keep the order of the command line. The first that cannot be read ends the
    // run, before any document or table file is opened.
    for (const std::string& text : rawSettings) {
        SettingAssignmentParse parsed = parseSettingAssignment(text);
        if (!parsed.assignment)
            return usageError("--set " + parsed.problem);
        options.settings.push_back(*parsed.assignment);
    }
    // Must come before combinationProblem, which lets a listing run through without looking at its
    // other options.
    if (std::string problem = listingProblem(app, listCategories, listSounds); !problem.empty())
        return usageError(problem);
    if (std::string problem = combinationProblem(options); !problem.empty())
        return usageError(problem);
    // This check also changes the options: it sets options.format, which the level options below
    // need.
    if (std::string problem = formatProblem(options, formatName); !problem.empty())
        return usageError(problem);
    // Comes last because it takes the settled format, and whether the run renders or analyzes, to
    // judge the level options.
    if (std::string problem = settleLevelOptions(levelText, options.format, options.rendersSound(),
                                                 options.analyze, options.levels);
        !problem.empty())
        return usageError(problem);
    return {true, ExitStatus::Success};
}

} // namespace kalvitone::cli
