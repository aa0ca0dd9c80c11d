#include "cli/RenderOptions.h"

#include "KalvitoneVersion.h"
#include "cli/DesignSteps.h"
#include "design/Generators.h"
#include "engine/RenderContext.h"
#include "exchange/SoundText.h"
#include "files/FileIo.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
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
    "  kalvitone-render --sound coin-bright --mutate 15 --variations 8 --out-dir coins\n"
    "  kalvitone-render --list-categories\n";

constexpr const char* ListingsAloneProblem = "--list-categories and --list-sounds go with no other option";

// What is wrong with the way the run's sound is chosen and varied, or an empty text. A run
// that lists has been checked to have no other option given (listingProblem).
std::string designProblem(const RenderOptions& o)
{
    if (o.lists())
        return {};
    if (!o.generate.empty() && !design::isGeneratorName(o.generate))
        return "--generate: unknown category '" + o.generate + "'; the categories are " +
               design::generatorNames();
    if (!o.generate.empty() && !o.sound.empty())
        return "--generate and --sound each choose the sound; give one of them";
    if (o.startsFromDesign() && !o.documents.empty())
        return std::string(o.generate.empty() ? "--sound" : "--generate") +
               " chooses the sound; give no document";
    if (o.seed && o.generate.empty() && !o.mutate && o.variations == 0)
        return "--seed goes with --generate, --mutate or --variations";
    if (o.variations > 0) {
        if (o.outputDirectory.empty())
            return "--variations writes into a folder; give --out-dir DIR";
        if (o.documents.size() > 1)
            return "--variations varies one sound; give one document or none";
        if (o.print || !o.savePath.empty() || o.play)
            return "--variations writes its own files; not with --print, --save or --play";
    }
    if (o.mutate && o.documents.size() > 1)
        return "--mutate varies one sound; give one document or none";
    return {};
}

// What is wrong with a combination of options, or an empty text.
std::string combinationProblem(const RenderOptions& o)
{
    if (std::string problem = designProblem(o); !problem.empty() || o.lists())
        return problem;
    const std::vector<std::string> inputs = {o.waveTableFile, o.envelopeTableFile, o.fmTableFile};
    size_t standardInputs = std::count(o.documents.begin(), o.documents.end(), StandardStream);
    standardInputs += std::count(inputs.begin(), inputs.end(), StandardStream);
    if (standardInputs > 1)
        return "standard input (-) can be read only once";
    if (!o.outputDirectory.empty() && std::count(o.documents.begin(), o.documents.end(), StandardStream) > 0)
        return "--out-dir names each output after its document; use -o for standard input (-)";
    if (!o.outputDirectory.empty() && std::any_of(o.documents.begin(), o.documents.end(), isSoundText))
        return "--out-dir names each output after its document; use -o for a sound text";
    if ((o.outputPath == StandardStream) + (o.savePath == StandardStream) + o.print + o.printText > 1)
        return "only one of -o -, --save -, --print and --print-text can write to standard output";
    if (!o.rendersSound() && !o.print && !o.printText && o.savePath.empty() && !o.play)
        return "nothing to do: give -o FILE.wav, --out-dir DIR, --print, --print-text, --save FILE.kvt or "
               "--play";
    if (o.printText && !o.outputDirectory.empty())
        return "--print-text prints to standard output; not with --out-dir";
    if (!o.outputPath.empty() && o.documents.size() > 1)
        return "-o writes one sound; use --out-dir DIR to render several documents";
    if (!o.outputDirectory.empty() && o.documents.empty() && o.variations == 0)
        return o.startsFromDesign() ? "--out-dir renders documents; use -o for one sound, or --variations N"
                                    : "--out-dir needs at least one document";
    if ((o.print || !o.savePath.empty()) && o.documents.size() > 1)
        return "--print and --save take at most one document";
    if (o.play && (!o.outputDirectory.empty() || o.documents.size() > 1))
        return "--play plays one sound: one document or none, and not with --out-dir";
    return {};
}

// Settles options.format from -o's extension and --format (empty: not given), or says why they
// do not go together.
std::string formatProblem(RenderOptions& o, const std::string& formatName)
{
    const std::optional<AudioFormat> asked = formatName.empty() ? std::nullopt : audioFormatNamed(formatName);
    if (asked && !o.rendersSound())
        return "--format goes with -o or --out-dir";
    const std::optional<AudioFormat> byName =
        o.outputPath == StandardStream ? std::nullopt : audioFormatOfPath(o.outputPath);
    if (asked && byName && *asked != *byName)
        return "--format " + formatName + " contradicts the extension of -o " + o.outputPath;
    o.format = byName.value_or(asked.value_or(AudioFormat::Wave));
    return {};
}

// With a listing flag given, any other option given (a document included) is a problem: the
// listings print and end the run. Asks the parser what was given, so no option can be left out.
std::string listingProblem(const CLI::App& app, const CLI::Option* listCategories,
                           const CLI::Option* listSounds)
{
    if (listCategories->count() == 0 && listSounds->count() == 0)
        return {};
    for (const CLI::Option* option : app.get_options()) {
        if (option != listCategories && option != listSounds && option->count() > 0)
            return ListingsAloneProblem;
    }
    return {};
}

} // namespace

ParseOutcome parseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::ostream& out,
                                std::ostream& err)
{
    CLI::App app(Description, ProgramName);
    app.footer(Examples);
    app.set_version_flag("--version", std::string(ProgramName) + " " + KALVITONE_VERSION);

    std::vector<std::string> rawSettings;
    app.add_option("documents", options.documents,
                   "Sound documents to render: .kvt, .json, or a sound text or link ('kvt1:...')")
        ->type_name("SOUND");
    auto* output = app.add_option("-o,--output", options.outputPath,
                                  "Write the sound to FILE (one document or none): FLAC for .flac, "
                                  "Ogg Vorbis for .ogg, otherwise Wave or as --format says")
                       ->type_name("FILE.wav");
    app.add_option("--out-dir", options.outputDirectory,
                   "Write each document to DIR/NAME.wav (or .flac, .ogg with --format), NAME being "
                   "its file name without extension")
        ->type_name("DIR")
        ->excludes(output);
    std::string formatName;
    app.add_option("--format", formatName,
                   "The format of -o and --out-dir: wav (the default), flac (lossless) or ogg (Ogg Vorbis)")
        ->type_name("wav|flac|ogg")
        ->check([](const std::string& name) {
            return audioFormatNamed(name) ? std::string() : "not wav, flac or ogg: " + name;
        });
    app.add_option("-j,--jobs", options.jobs,
                   "Render N documents of --out-dir at once (default: one per core; 1: one after another)")
        ->type_name("N")
        ->check(CLI::Range(1u, unsigned(MaxConcurrentWrites))); // each writes one file at a time
    app.add_option("--threads", options.threads,
                   "Render each sound on up to N threads (default: one per core, at most 8; in a batch of "
                   "several jobs, 1 each); the bytes are the same with any N")
        ->type_name("N")
        ->check(CLI::Range(1u, unsigned(RenderContext::MaxThreads)));
    app.add_option("--wave", options.waveTableFile, "Load a table file into the base waveform")
        ->type_name("FILE.tbl");
    app.add_option("--envelope", options.envelopeTableFile, "Load a table file into the envelope")
        ->type_name("FILE.tbl");
    app.add_option("--fm", options.fmTableFile, "Load a table file into the FM curve")->type_name("FILE.tbl");
    app.add_option("--set", rawSettings,
                   "Set one setting by its field name, e.g. durationMs=2000 or harmonicVolume[3]=16384; "
                   "repeatable; the value then goes through its control as after a Load")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    app.add_flag("--print", options.print, "Print the settings that would be rendered, as JSON");
    app.add_flag("--print-text", options.printText,
                 "Print each document's settings, as they would be rendered, as a sound text (kvt1:...)");
    app.add_option("--save", options.savePath,
                   "Save the settings that would be rendered as a sound document (JSON for FILE.json)")
        ->type_name("FILE.kvt");
    app.add_flag("--play", options.play, "Play the sound and wait until it has ended");
    app.add_flag("--loop", options.loop, "Play the sound looping until interrupted (Ctrl-C)");
    app.add_option("--generate", options.generate,
                   "Start from the category's sound for the seed instead of a document; "
                   "'random' for any audible sound (see --list-categories)")
        ->type_name("CATEGORY");
    app.add_option("--sound", options.sound, "Start from the library sound of this name (see --list-sounds)")
        ->type_name("NAME");
    std::optional<std::string> rawSeed;
    app.add_option("--seed", rawSeed,
                   "The seed of --generate, --mutate and --variations, 0..18446744073709551615 "
                   "(without it one is picked and shown)")
        ->type_name("N");
    app.add_option("--mutate", options.mutate,
                   "Vary the sound: every setting moves by at most PERCENT of its control's range")
        ->type_name("PERCENT")
        ->check(CLI::Range(0, 100));
    app.add_option("--variations", options.variations,
                   "Write N mutations of the sound to DIR/NAME-01.kvt and its render, ... (with --out-dir; "
                   "the spread of --mutate, 10 % without it)")
        ->type_name("N")
        ->check(CLI::Range(1, 999));
    const CLI::Option* listCategories =
        app.add_flag("--list-categories", options.listCategories, "List the categories of --generate");
    const CLI::Option* listSounds =
        app.add_flag("--list-sounds", options.listSounds, "List the library sounds of --sound");

    auto usageError = [&](const std::string& problem) {
        err << ProgramName << ": " << problem << "\nRun with --help for more information.\n";
        return ParseOutcome {false, ExitStatus::Usage};
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        app.exit(e, out, err);
        return {false, ExitStatus::Success};
    } catch (const CLI::CallForVersion& e) {
        app.exit(e, out, err);
        return {false, ExitStatus::Success};
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }

    // CLI11 takes "" as a value: an empty name would mean "no file" further on.
    if (std::find(options.documents.begin(), options.documents.end(), "") != options.documents.end())
        return usageError("a document's file name is empty");
    for (const char* name : {"--generate", "--sound"}) {
        const CLI::Option* option = app.get_option(name);
        if (option->count() > 0 && option->as<std::string>().empty())
            return usageError(std::string(name) + ": the name is empty");
    }
    for (const char* name : {"-o", "--out-dir", "--wave", "--envelope", "--fm", "--save"}) {
        const CLI::Option* option = app.get_option(name);
        if (option->count() > 0 && option->as<std::string>().empty())
            return usageError(std::string(name) + ": the file name is empty");
    }

    if (rawSeed) {
        // Digits only: a sign would wrap around in an unsigned conversion.
        uint64_t seed = 0;
        const char* end = rawSeed->data() + rawSeed->size();
        const auto [stop, error] = std::from_chars(rawSeed->data(), end, seed);
        if (rawSeed->empty() || error != std::errc() || stop != end)
            return usageError("--seed '" + *rawSeed + "': not a whole number from 0 to 18446744073709551615");
        options.seed = seed;
    }
    options.play = options.play || options.loop;
    for (const std::string& text : rawSettings) {
        SettingAssignmentParse parsed = parseSettingAssignment(text);
        if (!parsed.assignment)
            return usageError("--set " + parsed.problem);
        options.settings.push_back(*parsed.assignment);
    }
    if (std::string problem = listingProblem(app, listCategories, listSounds); !problem.empty())
        return usageError(problem);
    if (std::string problem = combinationProblem(options); !problem.empty())
        return usageError(problem);
    if (std::string problem = formatProblem(options, formatName); !problem.empty())
        return usageError(problem);
    return {true, ExitStatus::Success};
}

} // namespace kalvitone::cli
