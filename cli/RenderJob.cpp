#include "cli/RenderJob.h"

#include "cli/DataLocation.h"
#include "cli/DesignSteps.h"
#include "cli/HelperEncoder.h"
#include "cli/HelperMaster.h"
#include "cli/LevelReport.h"
#include "cli/OrderedWork.h"
#include "cli/Playback.h"
#include "design/ControlValues.h"
#include "design/Generators.h"
#include "design/Mutate.h"
#include "design/StarterSounds.h"
#include "design/Variation.h"
#include "engine/LevelCurve.h"
#include "engine/RenderContext.h"
#include "engine/RenderPipeline.h"
#include "exchange/SoundData.h"
#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"
#include "files/ErrorText.h"
#include "files/FileIo.h"
#include "files/SoundFile.h"
#include "files/VariationFiles.h"
#include "model/ControlTable.h"
#include "model/CurveTable.h"
#include "model/Random.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "output/LevelJson.h"
#include "output/SoundOutput.h"
#include "program/RenderSound.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <ostream>
#include <sstream>
#include <system_error>

namespace kalvitone::cli {

namespace {

// A document or table file, "-" being standard input.
FileReadResult readInput(const std::string& path, size_t maxBytes)
{
    return path == StandardStream ? readStandardInput(maxBytes) : readFileStart(path, maxBytes);
}

// How a document argument is named in a problem: its file name, or the start of a sound text.
std::string documentLabel(const std::string& document)
{
    constexpr size_t Shown = 16;
    if (!isSoundText(document) || document.size() <= Shown + 3)
        return document;
    return document.substr(0, Shown) + "...";
}

// Whether `path` names a JSON document to write (by its extension, in any case).
bool isJsonPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".json";
}

// The path the writer is given for an output, "-" being standard output.
std::string outputFile(const std::string& path) { return path == StandardStream ? "/dev/stdout" : path; }

// Writes the file of `sound` under `output` to `path` through the one route to a file; FLAC and
// Ogg Vorbis are encoded by the helper. Nothing is written when the render or the encoding
// fails. `levelLine`, when given, gets the report of a level target, `levels` the levels written
// when the options changed the samples.
std::optional<JobProblem> writeSoundFile(const SoundParameters& sound, RenderContext& context,
                                         const std::string& path, const OutputOptions& output,
                                         std::string* levelLine,
                                         std::optional<LevelOutcome>* levels = nullptr)
{
    const SoundFileResult written = writeSoundAs(
        sound, context, outputFile(path), output,
        [](const WaveImage& image, AudioFormat encoded, const std::string& title) {
            return encodeInHelper(image, encoded, title);
        },
        masterInHelper);
    if (written.ok) {
        if (levels)
            *levels = written.levels;
        if (levelLine && written.levels)
            *levelLine = levelReport(output.title, output.mastering.levels, *written.levels);
        return std::nullopt;
    }
    return JobProblem {path, soundFileProblem(written)};
}

// A sound's level line, when it has one, on the problems' stream.
void reportLevel(std::ostream& err, const std::string& levelLine)
{
    if (!levelLine.empty())
        err << levelLine + '\n'; // one write, whole
}

// --same-gain: adds the gain `output`'s targets would give `sound` alone to `gains`.
std::optional<JobProblem> gainOfSound(const SoundParameters& sound, RenderContext& context,
                                      const OutputOptions& output, const std::string& name,
                                      std::vector<mastering::GainChoice>& gains)
{
    const mastering::GainResult gain =
        gainInHelper(renderFreshImage(sound, context), optionsForSound(output, sound));
    if (!gain.ok)
        return JobProblem {name, "cannot measure: " + gain.problem};
    gains.push_back(gain.gain);
    return std::nullopt;
}

std::optional<JobProblem> readTableFile(const std::string& path, std::optional<std::vector<uint8_t>>& into)
{
    if (path.empty())
        return std::nullopt;
    FileReadResult read = readInput(path, CurveStreamSize);
    if (!read.ok)
        return JobProblem {path, "cannot read: " + read.problem};
    if (std::optional<std::string> problem = curveStreamProblem(read.bytes, 0))
        return JobProblem {path, "not a table file: " + *problem};
    into = std::move(read.bytes);
    return std::nullopt;
}

// Reads a checked curve stream into `table`, converting it to the table's kind.
void loadTable(const std::optional<std::vector<uint8_t>>& stream, CurveTable& table)
{
    if (!stream)
        return;
    ByteReader reader {*stream};
    table.readStream(reader);
}

// After the document (or the generated sound): the table files, the --set values, and the
// write-back through the scroll bars.
void applyTablesAndSettings(SoundParameters& sound, const TableFiles& tables,
                            const std::vector<SettingAssignment>& settings)
{
    loadTable(tables.wave, sound.waveTable);
    loadTable(tables.envelope, sound.envelopeTable);
    loadTable(tables.fm, sound.fmTable);
    for (const SettingAssignment& setting : settings)
        setting.applyTo(sound);

    // What the window's controls do after every load.
    writeBackScrollBarFields(sound);
}

// Makes soundParameters the run's one sound: the generated one, or the document (the library
// sound's, once --sound is resolved), or the default sound.
std::optional<JobProblem> prepareStart(const RenderOptions& options, const TableFiles& tables)
{
    if (!options.generate.empty()) {
        // Locked parts keep what the default sound holds (and --set may change after).
        prepareGeneratedSound(
            design::generatedSound(options.generate, *options.seed, design::controlDefaults(), options.locks),
            tables, options.settings);
        return std::nullopt;
    }
    return prepareSound(options.documents.empty() ? std::string() : options.documents.front(), tables,
                        options.settings);
}

// The name the variations of the run's sound are called after: the category, the library
// sound, the document's file name without extension, or "default".
std::string variationBaseName(const RenderOptions& options)
{
    if (!options.generate.empty())
        return options.generate;
    if (!options.sound.empty())
        return options.sound;
    if (!options.documents.empty() && !isSoundText(options.documents.front()))
        return std::filesystem::path(options.documents.front()).stem().string();
    return options.documents.empty() ? "default" : "sound";
}

// The spread of --variations without --mutate, in percent.
constexpr int32_t DefaultVariationSpread = 10;

// Where and how --variations writes its set.
VariationRun variationRunOf(const RenderOptions& options)
{
    VariationRun run;
    run.folder = options.outputDirectory;
    run.name = variationBaseName(options);
    run.output = outputOptionsOf(options, {});
    run.varyLevel = options.varyLevel.has_value();
    run.sameGain = options.levels.sameGain;
    return run;
}

// DIR/NAME-01, DIR/NAME-02, ...: the variations' paths without extension.
std::vector<std::string> variationPaths(const RenderOptions& options)
{
    std::vector<std::string> paths;
    for (int32_t k = 1; k <= options.variations; ++k)
        paths.push_back(variationStemPath(variationRunOf(options), k, options.variations));
    return paths;
}

// --variations: N variations of the one sound, each a document and its render, and NAME.json
// listing them (files/VariationFiles.h). Take k is design::takeOfSet's for the run's seed: the
// mutation --mutate gives (by the default spread when neither --vary-pitch nor --vary-level is
// given), then the pitch and level offsets.
int runVariations(const RenderOptions& options, const TableFiles& tables, std::ostream& err)
{
    if (std::optional<JobProblem> problem = prepareStart(options, tables)) {
        reportProblem(err, *problem);
        return ExitStatus::Failure;
    }
    const SoundParameters original = soundParameters;
    const bool takes = options.varyPitch || options.varyLevel;
    design::SetOptions set;
    set.mutateSpread = options.mutate.value_or(takes ? 0 : DefaultVariationSpread);
    set.pitchRange = options.varyPitch.value_or(0);
    set.levelRange = options.varyLevel.value_or(0);
    set.seed = *options.seed;
    set.locks = options.locks;
    std::vector<VariationTake> drawn;
    for (int32_t k = 1; k <= options.variations; ++k) {
        const design::Variation take = design::takeOfSet(original, set, k);
        drawn.push_back({take.sound, design::seedOfTake(set, k), take.pitchSemitones, take.levelDb});
    }

    const VariationRun run = variationRunOf(options);
    const VariationSetResult written = writeVariationSet(
        original, drawn, run, programRenderContext(),
        [](const WaveImage& image, AudioFormat encoded, const std::string& title) {
            return encodeInHelper(image, encoded, title);
        },
        masterInHelper, gainInHelper,
        [&](const VariationStep& step) {
            if (!options.quiet)
                err << '[' + std::to_string(step.index + 1) + '/' + std::to_string(step.count) + "] " +
                           shownFileName(step.documentPath) + ", ." + audioFormatExtension(options.format) +
                           '\n';
            if (step.levels)
                reportLevel(err, levelReport(std::filesystem::path(step.documentPath).stem().string(),
                                             run.output.mastering.levels, *step.levels));
            return true;
        });
    if (!written.ok) {
        reportProblem(err, {written.path, written.problem});
        return ExitStatus::Failure;
    }
    if (!options.quiet)
        err << "wrote " << drawn.size() << " variations of " << run.name << " to "
            << shownFileName(options.outputDirectory) << '\n';
    return ExitStatus::Success;
}

// --list-categories and --list-sounds.
int runListings(const RenderOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.listCategories)
        listCategories(out);
    if (options.listSounds && !listSounds(dataDirectory(), out, err))
        return ExitStatus::Failure;
    return ExitStatus::Success;
}

// The name a document's sound is reported and tagged by: its file name without extension, or
// "sound" for a sound text.
std::string documentTitle(const std::string& document)
{
    return isSoundText(document) ? "sound" : std::filesystem::path(document).stem().string();
}

// --analyze: the levels of the prepared sound, called `title`, as the run's level and format
// options would write it, as a JSON line on `out`. The encoder helper measures it, as it masters
// the files, so that the tool loads no meter of its own.
std::optional<JobProblem> analyzeSound(const RenderOptions& options, const std::string& title,
                                       std::ostream& out)
{
    MasterResult mastered;
    try {
        const WaveImage image = renderFreshImage(soundParameters, programRenderContext());
        mastered = masterInHelper(image, optionsForSound(outputOptionsOf(options, title), soundParameters));
    } catch (const std::bad_alloc&) {
        return JobProblem {title, "cannot measure: out of memory"};
    }
    if (!mastered.ok)
        return JobProblem {title, "cannot measure: " + mastered.problem};
    errno = 0;
    out << levelsJson(title, mastered.levels.after, mastering::DefaultQuietDb) + '\n';
    return flushOutput(out);
}

// Print, save and render the prepared sound, called `title`, as the options ask.
std::optional<JobProblem> deliverSound(const RenderOptions& options, const std::string& soundPath,
                                       const std::string& title, std::ostream& out, std::ostream& err)
{
    if (options.print || options.printText) {
        errno = 0;
        out << (options.print ? soundToJson(soundParameters) : soundToText(soundParameters) + "\n");
        if (std::optional<JobProblem> problem = flushOutput(out))
            return problem;
    }
    if (!options.savePath.empty())
        if (std::optional<JobProblem> problem = saveDocument(options.savePath))
            return problem;
    if (options.analyze)
        return analyzeSound(options, title, out);
    if (soundPath.empty())
        return std::nullopt;
    std::string levelLine;
    std::optional<JobProblem> problem =
        renderToAudioFile(soundPath, outputOptionsOf(options, title), &levelLine);
    reportLevel(err, levelLine);
    return problem;
}

// --print-text or --analyze for several documents: a line each, in their order; a document that
// fails is reported and skipped.
int runPrintTexts(const RenderOptions& options, const TableFiles& tables, std::ostream& out,
                  std::ostream& err)
{
    bool failed = false;
    for (const std::string& document : options.documents) {
        std::optional<JobProblem> problem = prepareSound(document, tables, options.settings);
        if (!problem)
            problem = deliverSound(options, {}, documentTitle(document), out, err);
        if (problem) {
            reportProblem(err, *problem);
            failed = true;
        }
    }
    return failed ? ExitStatus::Failure : ExitStatus::Success;
}

// DIR/NAME.<extension> for a document, NAME being its file name without the extension.
std::string batchOutputPath(const std::string& directory, const std::string& document, AudioFormat format)
{
    const std::filesystem::path stem = std::filesystem::path(document).stem();
    return (std::filesystem::path(directory) / stem).string() + "." + audioFormatExtension(format);
}

// What one worker of a parallel batch keeps from document to document: its own set and the
// engine's working state (whose sample storage serves every render of the worker).
struct BatchWorker {
    SoundParameters sound;
    RenderContext context;
};

// One document of a parallel batch into its file, on a worker: the same steps and bytes as
// prepareSound and renderToAudioFile, on the worker's own set and context.
std::optional<JobProblem> renderDocumentFile(const std::string& document, const std::string& output,
                                             const RenderOptions& options, const TableFiles& tables,
                                             BatchWorker& worker, std::string& levelLine)
{
    if (std::optional<JobProblem> problem =
            prepareSoundInto(worker.sound, document, tables, options.settings))
        return problem;
    OutputOptions outputOptions = outputOptionsOf(options, documentTitle(document));
    outputOptions.mastering.threads = 1; // the jobs keep the cores busy
    return writeSoundFile(worker.sound, worker.context, output, outputOptions, &levelLine);
}

// Runs one document's steps. An exception they throw (out of memory in a string, say) is that
// document's problem, so that a batch goes on with the next one and counts this one as failed.
template <typename Steps>
std::optional<JobProblem> documentSteps(const std::string& document, const Steps& steps)
{
    try {
        return steps();
    } catch (const std::bad_alloc&) {
        return JobProblem {document, "cannot render: out of memory"};
    } catch (const std::exception& e) {
        return JobProblem {document, std::string("cannot render: ") + e.what()};
    }
}

// Workers for a batch of `count` documents on `jobs` jobs: unless --threads says otherwise, each
// renders on its job's thread alone, where the engine's threads would only compete with the
// other jobs.
std::vector<BatchWorker> batchWorkers(const RenderOptions& options, unsigned jobs, size_t count)
{
    std::vector<BatchWorker> workers(std::min<size_t>(jobs, count));
    for (BatchWorker& worker : workers)
        worker.context.threads = options.threads != 0 ? static_cast<int>(options.threads) : 1;
    return workers;
}

// --same-gain in a batch: the one gain of all its documents, worked out on `jobs` jobs before
// any is written, or the first problem.
std::optional<JobProblem> sharedBatchGain(const RenderOptions& options, const TableFiles& tables,
                                          unsigned jobs, double& gainDb)
{
    const size_t count = options.documents.size();
    std::vector<BatchWorker> workers = batchWorkers(options, jobs, count);
    std::vector<std::vector<mastering::GainChoice>> gains(count);
    std::optional<JobProblem> first;
    runInOrder(
        count, unsigned(workers.size()),
        [&](size_t i, unsigned slot) {
            return documentSteps(options.documents[i], [&]() -> std::optional<JobProblem> {
                BatchWorker& worker = workers[slot];
                if (std::optional<JobProblem> problem =
                        prepareSoundInto(worker.sound, options.documents[i], tables, options.settings))
                    return problem;
                OutputOptions output = outputOptionsOf(options, {});
                output.mastering.threads = workers.size() > 1 ? 1 : 0;
                return gainOfSound(worker.sound, worker.context, output, options.documents[i], gains[i]);
            });
        },
        [&](size_t, const std::optional<JobProblem>& problem) {
            if (problem && !first)
                first = problem;
        });
    if (first)
        return first;
    std::vector<mastering::GainChoice> all;
    for (const std::vector<mastering::GainChoice>& gain : gains)
        all.insert(all.end(), gain.begin(), gain.end());
    gainDb = mastering::commonGain(all.data(), all.size()).gainDb;
    return std::nullopt;
}

int runBatch(const RenderOptions& given, const TableFiles& tables, std::ostream& out, std::ostream& err)
{
    RenderOptions options = given;
    const unsigned jobs = options.jobs != 0 ? options.jobs : coresAvailable();
    if (options.levels.sameGain) {
        double gainDb = 0;
        if (std::optional<JobProblem> problem = sharedBatchGain(options, tables, jobs, gainDb)) {
            reportProblem(err, *problem);
            return ExitStatus::Failure;
        }
        options.levels.mastering.gainDb = gainDb;
    }

    std::vector<std::string> outputs;
    for (const std::string& document : options.documents)
        outputs.push_back(batchOutputPath(options.outputDirectory, document, options.format));

    std::error_code error;
    std::filesystem::create_directories(options.outputDirectory, error);
    if (error) {
        reportProblem(err, {options.outputDirectory, "cannot create the folder: " + error.message()});
        return ExitStatus::Failure;
    }

    const size_t count = options.documents.size();
    const bool showProgress = count > 1 && !options.quiet;
    size_t failed = 0;
    // A document's line once its file is in place, or its problem instead; each line goes out
    // whole, in one write, so that an interrupted run never shows a file that is not there.
    // A sound's level line follows its progress line.
    auto note = [&](size_t i, const std::optional<JobProblem>& problem, const std::string& levelLine) {
        if (problem) {
            reportProblem(err, *problem);
            ++failed;
            return;
        }
        if (showProgress)
            err << '[' + std::to_string(i + 1) + '/' + std::to_string(count) + "] " +
                       shownFileName(options.documents[i]) + " -> " + shownFileName(outputs[i]) + '\n';
        reportLevel(err, levelLine);
    };
    if (jobs > 1 && count > 1) {
        // A batch of two or more has no --print or --save: each document is only rendered.
        std::vector<BatchWorker> workers = batchWorkers(options, jobs, count);
        // Each document's level line, written by its worker and printed with its progress.
        std::vector<std::string> levelLines(count);
        runInOrder(
            count, jobs,
            [&](size_t i, unsigned slot) {
                return documentSteps(options.documents[i], [&] {
                    return renderDocumentFile(options.documents[i], outputs[i], options, tables,
                                              workers[slot], levelLines[i]);
                });
            },
            [&](size_t i, const std::optional<JobProblem>& problem) { note(i, problem, levelLines[i]); });
    } else {
        for (size_t i = 0; i < count; ++i) {
            std::ostringstream levelLine;
            std::optional<JobProblem> problem = documentSteps(options.documents[i], [&] {
                std::optional<JobProblem> prepared =
                    prepareSound(options.documents[i], tables, options.settings);
                return prepared ? prepared
                                : deliverSound(options, outputs[i], documentTitle(options.documents[i]), out,
                                               levelLine);
            });
            note(i, problem, levelLine.str());
        }
    }
    if (showProgress) {
        err << "rendered " + std::to_string(count - failed) + " of " + std::to_string(count) +
                   " documents to " + shownFileName(options.outputDirectory) +
                   (failed > 0 ? "; " + std::to_string(failed) + " failed" : std::string()) + '\n';
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}

// A file the run reads or writes, for telling whether two of them are one file.
struct RunFile {
    std::string description; // "the document boom.kvt", "-o out.wav"
    std::string path;
    const std::string* document = nullptr; // a batch output: the document it is rendered from
    FileIdentity identity;
};

// Refuses a run in which an output is one of the inputs or another output: the reason, or
// nothing. Inputs that cannot be found are left to their read.
std::optional<std::string> sharedFileProblem(const RenderOptions& options)
{
    std::vector<RunFile> inputs;
    std::vector<RunFile> outputs;
    auto addInput = [&](std::string description, const std::string& path) {
        inputs.push_back({std::move(description), path, nullptr,
                          identifyFile(path == StandardStream ? "/dev/stdin" : path)});
    };
    auto addOutput = [&](std::string description, const std::string& path, const std::string* document) {
        outputs.push_back({std::move(description), path, document, identifyFile(outputFile(path))});
    };
    for (const std::string& document : options.documents)
        if (!isSoundText(document)) // a text is no file
            addInput("the document " + shownFileName(document), document);
    const std::pair<const char*, const std::string*> tables[] = {{"--wave", &options.waveTableFile},
                                                                 {"--envelope", &options.envelopeTableFile},
                                                                 {"--fm", &options.fmTableFile}};
    for (const auto& [option, path] : tables)
        if (!path->empty())
            addInput(std::string("the ") + option + " file " + shownFileName(*path), *path);
    if (!options.outputPath.empty())
        addOutput("-o " + shownFileName(options.outputPath), options.outputPath, nullptr);
    if (!options.savePath.empty())
        addOutput("--save " + shownFileName(options.savePath), options.savePath, nullptr);
    if (options.variations > 0)
        addOutput("the list " + shownFileName(variationListPath(variationRunOf(options))),
                  variationListPath(variationRunOf(options)), nullptr);
    for (const std::string& path : variationPaths(options)) {
        const std::string sound = variationSoundPath(variationRunOf(options), path);
        addOutput("the variation " + shownFileName(path + ".kvt"), path + ".kvt", nullptr);
        addOutput("the variation " + shownFileName(sound), sound, nullptr);
    }
    if (!options.outputDirectory.empty() && options.variations == 0)
        for (const std::string& document : options.documents) {
            const std::string path = batchOutputPath(options.outputDirectory, document, options.format);
            addOutput("the output " + shownFileName(path) + " of " + shownFileName(document), path,
                      &document);
        }

    for (size_t i = 0; i < outputs.size(); ++i) {
        const RunFile& output = outputs[i];
        for (const RunFile& input : inputs)
            if (input.identity.exists && sameFile(output.identity, input.identity))
                return output.description + " would write over " + input.description;
        for (size_t j = 0; j < i; ++j) {
            const RunFile& other = outputs[j];
            if (!sameFile(output.identity, other.identity))
                continue;
            if (output.document && other.document) // two documents of one name
                return shownFileName(*other.document) + " and " + shownFileName(*output.document) +
                       " would both be written to " + shownFileName(output.path);
            return other.description + " and " + output.description + " are the same file";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<JobProblem> flushOutput(std::ostream& out)
{
    // A write that failed before set the stream's state and errno; errno is kept from then.
    const int earlier = errno;
    errno = 0;
    out.flush();
    if (out)
        return std::nullopt;
    const int error = errno ? errno : earlier;
    return JobProblem {"standard output",
                       std::string("cannot write: ") + (error ? errorText(error) : "the stream failed")};
}

std::optional<JobProblem> readTableFiles(const RenderOptions& options, TableFiles& tables)
{
    if (auto problem = readTableFile(options.waveTableFile, tables.wave))
        return problem;
    if (auto problem = readTableFile(options.envelopeTableFile, tables.envelope))
        return problem;
    return readTableFile(options.fmTableFile, tables.fm);
}

std::optional<JobProblem> prepareSoundInto(SoundParameters& sound, const std::string& documentPath,
                                           const TableFiles& tables,
                                           const std::vector<SettingAssignment>& settings)
{
    // A fresh start: the window resets the set when it is first shown.
    sound.resetToDefaults();

    if (isSoundText(documentPath)) {
        if (DocumentReadResult loaded = readSoundText(documentPath, sound); !loaded.ok)
            return JobProblem {documentLabel(documentPath), loaded.problem};
    } else if (!documentPath.empty()) {
        // One byte more than a text or JSON document may have, so that a longer one is refused
        // rather than read cut.
        FileReadResult read = readInput(documentPath, MaxSoundDataSize + 1);
        if (!read.ok)
            return JobProblem {documentPath, "cannot read: " + read.problem};
        if (DocumentReadResult loaded = readSoundData(read.bytes, sound); !loaded.ok)
            return JobProblem {documentPath, loaded.problem};
    }

    applyTablesAndSettings(sound, tables, settings);
    return std::nullopt;
}

std::optional<JobProblem> prepareSound(const std::string& documentPath, const TableFiles& tables,
                                       const std::vector<SettingAssignment>& settings)
{
    // The generator starts at its start state, as after a start.
    randomState = RandomStartState;
    return prepareSoundInto(soundParameters, documentPath, tables, settings);
}

void prepareGeneratedSound(const SoundParameters& generated, const TableFiles& tables,
                           const std::vector<SettingAssignment>& settings)
{
    soundParameters = generated;
    randomState = RandomStartState;
    applyTablesAndSettings(soundParameters, tables, settings);
}

std::optional<JobProblem> renderToAudioFile(const std::string& path, const OutputOptions& output,
                                            std::string* levelLine, std::optional<LevelOutcome>* levels)
{
    return writeSoundFile(soundParameters, programRenderContext(), path, output, levelLine, levels);
}

OutputOptions outputOptionsOf(const RenderOptions& options, const std::string& title)
{
    OutputOptions output;
    output.format = options.format;
    output.mastering = options.levels.mastering;
    output.sampleFormat = options.levels.sampleFormat;
    output.loopPoints = options.levels.loopPoints;
    output.title = title;
    output.synced = options.sync;
    return output;
}

std::optional<JobProblem> saveDocument(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (isJsonPath(path)) {
        const std::string json = soundToJson(soundParameters);
        bytes.assign(json.begin(), json.end());
    } else {
        bytes = writeDocument(soundParameters);
    }
    FileWriteResult written = writeFileAtomically(outputFile(path), bytes);
    if (!written.ok)
        return JobProblem {path, "cannot write: " + written.problem};
    return std::nullopt;
}

int runRenderJob(const RenderOptions& given, std::ostream& out, std::ostream& err)
{
    if (given.lists())
        return runListings(given, out, err);

    RenderOptions options = given;
    if (!options.sound.empty()) {
        const std::filesystem::path library = dataDirectory();
        const std::optional<design::StarterEntry> sound = design::findLibrarySound(library, options.sound);
        if (!sound) {
            const std::string names = soundNames(library);
            err << ProgramName << ": --sound: unknown sound '" << options.sound << "'; "
                << (names.empty() ? "there are no library sounds in " + (library / "sounds").string()
                                  : "the library sounds are " + names)
                << '\n';
            return ExitStatus::Usage;
        }
        options.documents = {sound->path.string()};
    }
    if (!options.seed && (!options.generate.empty() || options.mutate || options.variations > 0)) {
        options.seed = freshSeed();
        if (!options.quiet)
            err << ProgramName << ": seed " << *options.seed << " (--seed " << *options.seed
                << " makes the same sound again)\n";
    }

    if (std::optional<std::string> problem = sharedFileProblem(options)) {
        err << ProgramName << ": " << *problem << "; nothing was written\n";
        return ExitStatus::Usage;
    }

    if (options.threads != 0)
        setRenderThreads(static_cast<int>(options.threads));

    TableFiles tables;
    if (std::optional<JobProblem> problem = readTableFiles(options, tables)) {
        reportProblem(err, *problem);
        return ExitStatus::Failure;
    }

    if (options.variations > 0)
        return runVariations(options, tables, err);
    if (!options.outputDirectory.empty())
        return runBatch(options, tables, out, err);
    if (options.documents.size() > 1) // only --print-text and --analyze take several without --out-dir
        return runPrintTexts(options, tables, out, err);

    std::optional<JobProblem> problem = prepareStart(options, tables);
    if (!problem && options.mutate)
        soundParameters = design::mutateSound(soundParameters, *options.mutate, *options.seed, options.locks);
    if (!problem)
        problem = deliverSound(options, options.outputPath, variationBaseName(options), out, err);
    if (problem) {
        reportProblem(err, *problem);
        return ExitStatus::Failure;
    }
    return options.play ? playPreparedSound(options.loop, err) : ExitStatus::Success;
}

} // namespace kalvitone::cli
