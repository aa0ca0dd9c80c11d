/*
 * Writes a set of variations into one folder: a document and a sound file for each take, then a
 * JSON list of them all. SetWriter carries the run: it first settles what the takes have in
 * common, a shared gain and the loudness of the original, and then writes the takes in order. The
 * first problem ends the run and leaves the files written so far, while a `step` that returns
 * false ends it and removes them.
 */
#include "files/VariationFiles.h"

#include "engine/RenderPipeline.h"
#include "files/FileIo.h"
#include "files/SoundFile.h"
#include "model/SoundDocument.h"
#include "output/SoundOutput.h"
#include "output/VariationSet.h"

#include <cmath>
#include <filesystem>
#include <new>
#include <system_error>

namespace kalvitone {

namespace {

// The name without its folder: "out/a.wav" gives "a.wav". The list holds such names, so they stay
// right when the folder is moved as a whole.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The run's work on its takes, in the order the files are written. A problem stops it.
class SetWriter {
public:
    // Most of the arguments are kept as references, so they must outlive the writer. One writer
    // serves one call of write, as its result and its list of written files build up.
    SetWriter(const SoundParameters& original, const VariationRun& run, RenderContext& context,
              const SoundEncoder& encode, const SoundMaster& master, const GainMeasure& gain)
        : original_(original), run_(run), context_(context), encode_(encode), master_(master), gain_(gain)
    {
        base_ = run.output;
        base_.title.clear();
    }

    VariationSetResult write(const std::vector<VariationTake>& takes,
                             const std::function<bool(const VariationStep&)>& step);

private:
    // Returns false so that a caller can record the problem and stop in one statement.
    bool fail(const std::string& path, const std::string& problem)
    {
        result_.path = path;
        result_.problem = problem;
        return false;
    }

    // The levels of `sound` as its file holds them when no option changes its samples.
    bool measureWritten(const SoundParameters& sound, const std::string& name, LevelOutcome& levels)
    {
        // Without a master the result is made up as a failed one, so the run stops with a reason
        // and no empty function is called. `levels` is set only on success.
        MasterResult measured;
        try {
            measured = master_ ? master_(renderFreshImage(sound, context_), optionsForSound(base_, sound))
                               : MasterResult {false, {}, {}, "no mastering of the sound"};
        } catch (const std::bad_alloc&) {
            return fail(name, "cannot measure: out of memory");
        }
        if (!measured.ok)
            return fail(name, "cannot measure: " + measured.problem);
        levels = measured.levels;
        return true;
    }

    // The gain the level targets of `options` give `sound` alone.
    bool gainOf(const SoundParameters& sound, const OutputOptions& options, const std::string& name,
                mastering::GainChoice& choice)
    {
        // Works like measureWritten, but with the options it is handed, since a take's own gain is
        // sought with the take's title in place. `name` serves the failure message only.
        mastering::GainResult gain;
        try {
            gain = gain_ ? gain_(renderFreshImage(sound, context_), optionsForSound(options, sound))
                         : mastering::GainResult {false, "no measure of the gain", {}};
        } catch (const std::bad_alloc&) {
            return fail(name, "cannot measure: out of memory");
        }
        if (!gain.ok)
            return fail(name, "cannot measure: " + gain.problem);
        choice = gain.gain;
        return true;
    }

    bool writeTake(const VariationTake& take, const std::string& stem, VariationStep& done,
                   VariationEntry& entry);

    const SoundParameters& original_;
    const VariationRun& run_;
    RenderContext& context_;
    const SoundEncoder& encode_;
    const SoundMaster& master_;
    const GainMeasure& gain_;
    OutputOptions base_; // the run's options without a title
    std::optional<double> sharedGain_;
    std::optional<double> originalLufs_;
    std::vector<std::string> written_;
    VariationSetResult result_;
};

// Writes the document first, then settles the gain, then renders and writes the sound, and last
// fills the take's entry for the list. Each path joins written_ only once its file is complete, so
// a cancelled run removes just what it wrote.
bool SetWriter::writeTake(const VariationTake& take, const std::string& stem, VariationStep& done,
                          VariationEntry& entry)
{
    done.documentPath = stem + ".kvt";
    done.soundPath = variationSoundPath(run_, stem);
    const FileWriteResult document =
        writeFileAtomically(done.documentPath, writeDocument(take.sound),
                            run_.output.synced ? Durability::Synced : Durability::Flushed);
    if (!document.ok)
        return fail(done.documentPath, "cannot write: " + document.problem);
    written_.push_back(done.documentPath);

    OutputOptions output = run_.output;
    output.title = fileName(stem);
    // This replaces any gain the run's options carried; without a shared gain it is left empty.
    output.mastering.gainDb = sharedGain_;
    // With varied levels, level targets and no shared gain, the take's own gain is worked out
    // here, so that its level offset can be added to a known number below.
    if (run_.varyLevel && !sharedGain_ && output.mastering.levels.any()) {
        mastering::GainChoice own;
        if (!gainOf(take.sound, output, stem, own))
            return false;
        output.mastering.gainDb = own.gainDb;
    }
    std::optional<LevelOutcome> unchanged;
    // originalLufs_ is set only when the takes do not each get a gain of their own, and then the
    // take's loudness is needed for the correction below.
    if (originalLufs_ && !measureWritten(take.sound, stem, unchanged.emplace()))
        return false;
    if (run_.varyLevel) {
        double gain = output.mastering.gainDb.value_or(0) + take.levelDb;
        // Evens out the loudness difference to the original, so that levelDb alone sets how far
        // the take departs from it. With a shared gain of 3, levelDb 1, the original at -18 and
        // the take at -20, the gain is 3 + 1 + 2 = 6. A loudness that is not finite would spoil
        // the sum, so the correction is then left out.
        if (unchanged && std::isfinite(*originalLufs_) && std::isfinite(unchanged->after.integratedLufs))
            gain += *originalLufs_ - unchanged->after.integratedLufs;
        output.mastering.gainDb = gain;
    }

    const SoundFileResult file = writeSoundAs(take.sound, context_, done.soundPath, output, encode_, master_);
    if (!file.ok)
        return fail(done.soundPath, soundFileProblem(file));
    written_.push_back(done.soundPath);
    done.levels = file.levels;
    // The file reports levels only when the options changed its samples; otherwise they are
    // measured here, because the list needs them for each take.
    LevelOutcome levels;
    if (file.levels)
        levels = *file.levels;
    else if (!measureWritten(take.sound, stem, levels))
        return false;
    // The level offset is listed as 0 when the run does not vary levels, whatever the take holds.
    entry = {fileName(done.soundPath), fileName(done.documentPath),       take.seed,
             take.pitchSemitones,      run_.varyLevel ? take.levelDb : 0, levels.after};
    return true;
}

VariationSetResult SetWriter::write(const std::vector<VariationTake>& takes,
                                    const std::function<bool(const VariationStep&)>& step)
{
    std::error_code error;
    std::filesystem::create_directories(run_.folder, error);
    if (error) {
        fail(run_.folder, "cannot create the folder: " + error.message());
        return result_;
    }
    const int32_t count = int32_t(takes.size());
    // The common gain depends on all the takes, so each one is rendered and measured before the
    // first file is written. A failure here leaves the folder without new files.
    if (run_.sameGain) {
        std::vector<mastering::GainChoice> gains;
        for (int32_t k = 0; k < count; ++k) {
            // gainOf fills the new element in place; the reference is done with before the next
            // emplace_back can move the elements.
            if (!gainOf(takes[size_t(k)].sound, base_, variationStemPath(run_, k + 1, count),
                        gains.emplace_back()))
                return result_;
        }
        sharedGain_ = mastering::commonGain(gains.data(), gains.size()).gainDb;
    }
    // The original's loudness is the reference for takes under a shared gain or without level
    // targets. In the remaining case writeTake finds a gain per take, and this stays empty.
    if (run_.varyLevel && (sharedGain_ || !run_.output.mastering.levels.any())) {
        LevelOutcome measured;
        if (!measureWritten(original_, run_.name, measured))
            return result_;
        originalLufs_ = measured.after.integratedLufs;
    }

    std::vector<VariationEntry> entries(takes.size());
    // Takes count from 0 here but from 1 in their file names. The entries keep the order of the
    // takes.
    for (int32_t k = 0; k < count; ++k) {
        VariationStep done;
        done.index = size_t(k);
        done.count = takes.size();
        if (!writeTake(takes[size_t(k)], variationStemPath(run_, k + 1, count), done, entries[size_t(k)]))
            return result_;
        // Asked after both files of a take are written, the last take included. Failures to remove
        // a file are ignored, and the folder itself stays.
        if (step && !step(done)) {
            for (const std::string& path : written_)
                std::filesystem::remove(path, error);
            result_.cancelled = true;
            return result_;
        }
        result_.soundPaths.push_back(done.soundPath);
    }
    // The list comes last, so it is written only when every take it names has its files.
    const std::string listed = variationSetJson(run_.name, entries);
    const FileWriteResult list =
        writeFileAtomically(variationListPath(run_), std::vector<uint8_t>(listed.begin(), listed.end()),
                            run_.output.synced ? Durability::Synced : Durability::Flushed);
    if (!list.ok) {
        fail(variationListPath(run_), "cannot write: " + list.problem);
        return result_;
    }
    result_.ok = true;
    return result_;
}

} // namespace

std::string variationStemPath(const VariationRun& run, int32_t index, int32_t count)
{
    return (std::filesystem::path(run.folder) / variationName(run.name, index, count)).string();
}

std::string variationListPath(const VariationRun& run)
{
    return (std::filesystem::path(run.folder) / (run.name + ".json")).string();
}

// The extension is appended, not substituted, so a dot inside the stem is kept.
std::string variationSoundPath(const VariationRun& run, const std::string& stemPath)
{
    return stemPath + "." + audioFormatExtension(run.output.format);
}

VariationSetResult writeVariationSet(const SoundParameters& original, const std::vector<VariationTake>& takes,
                                     const VariationRun& run, RenderContext& context,
                                     const SoundEncoder& encode, const SoundMaster& master,
                                     const GainMeasure& gain,
                                     const std::function<bool(const VariationStep&)>& step)
{
    // The writer lives until the end of this statement, so the references it holds stay valid
    // throughout.
    return SetWriter(original, run, context, encode, master, gain).write(takes, step);
}

} // namespace kalvitone
