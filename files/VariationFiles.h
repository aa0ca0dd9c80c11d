#pragma once
// The files of a set of takes of one sound (design/Variation.h draws them), written into one
// folder as kalvitone-render --variations and the window's Make Variations write them:
//
//   FOLDER/NAME-01.kvt   the take's document
//   FOLDER/NAME-01.wav   its file (or .flac, .ogg), titled NAME-01
//   ...                  up to NAME-NN
//   FOLDER/NAME.json     the list (output/VariationSet.h), last
//
// Every file has the run's output options. When the run varies the level, a take's level offset
// is a gain on top of
//   - the run's one gain (sameGain: the gain the level targets give the takes together), else
//   - the take's own gain to its level targets, else (no target)
//   - the difference between the original's loudness and the take's as written: a take's pitch
//     moves its loudness a little (the ear's weighting, the filters), and its offset counts
//     from the original.
// The list's figures are measured of the samples written.
//
// Each file goes through the one route to a file (SoundFile.h). A run that fails stops at once
// and keeps what it wrote before; a run the caller stops (its step answers false) removes every
// file it wrote, so that no part of a set it did not finish is left in the folder.

#include "engine/RenderContext.h"
#include "model/SoundParameters.h"
#include "output/OutputOptions.h"
#include "output/SoundEncoder.h"
#include "output/SoundMaster.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone {

// One take to write.
struct VariationTake {
    SoundParameters sound;
    uint64_t seed = 0;
    double pitchSemitones = 0; // the offsets it was given, for the list
    double levelDb = 0;
};

struct VariationRun {
    std::string folder;     // made when it does not exist
    std::string name;       // NAME
    OutputOptions output;   // of every file; the title is each file's name
    bool varyLevel = false; // the takes' level offsets are given to their files
    bool sameGain = false;  // one gain for all the takes' level targets
};

// The path without extension of take `index` (1-based) of `count`: FOLDER/NAME-01.
std::string variationStemPath(const VariationRun& run, int32_t index, int32_t count);
// FOLDER/NAME.json.
std::string variationListPath(const VariationRun& run);
// The take's file: the stem path with the extension of the run's format.
std::string variationSoundPath(const VariationRun& run, const std::string& stemPath);

// What the run tells its caller after each take it wrote.
struct VariationStep {
    size_t index = 0; // 0-based
    size_t count = 0;
    std::string documentPath, soundPath;
    std::optional<LevelOutcome> levels; // when the options changed the samples
};

struct VariationSetResult {
    bool ok = false;
    bool cancelled = false;              // the step answered false: what the run wrote is removed
    std::string path;                    // when it failed: the file or folder the problem is about
    std::string problem;                 // "cannot write: Permission denied", "cannot create the folder: ..."
    std::vector<std::string> soundPaths; // the takes' files, when ok
};

// Writes the set of `takes` of `original` (the sound they were drawn from). `gain` is needed for
// sameGain or for a level offset with targets, `master` for options that change the samples and
// for the list's figures, `encode` for FLAC and Ogg Vorbis. Throws nothing: a lack of memory is
// a problem of the take it struck.
VariationSetResult writeVariationSet(const SoundParameters& original, const std::vector<VariationTake>& takes,
                                     const VariationRun& run, RenderContext& context,
                                     const SoundEncoder& encode, const SoundMaster& master,
                                     const GainMeasure& gain,
                                     const std::function<bool(const VariationStep&)>& step = {});

} // namespace kalvitone
