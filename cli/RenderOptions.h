#pragma once
// The command line of kalvitone-render, parsed into a plain record. Parsing checks everything
// that can be checked without touching a file (option syntax, --set names and values, which
// options go together); the files themselves are read by the job (RenderJob.h).
//
// A document is a file name, "-", or a sound text or a link ending in one ("kvt1:...",
// exchange/SoundText.h), which is read as it stands and names no file.
//
// Which options go together: there must be something to do (-o, --out-dir, --print,
// --print-text, --save, --play or a listing); -o takes one document or none, --out-dir at least one (or, with
// --variations, one sound); -o and --out-dir exclude each other; --print, --save and --play
// describe one sound, so they take at most one document and --play does not go with --out-dir.
// --loop is --play, repeating until interrupted. --print-text prints a line for each document
// and goes with no --out-dir. No file name is empty. "-" is standard input for one document or
// table file, standard output for one of -o, --save, --print and --print-text, and not a
// document of --out-dir (its output would have no name), nor is a sound text.
//
// The sound a run starts from: the documents, or a generated sound (--generate CATEGORY, the
// category's sound for the seed; "random" for Randomize), or a library sound by name (--sound
// NAME); one of the three. --mutate PERCENT varies the one sound by that spread; --variations N
// writes N mutations of it into --out-dir as NAME-01.kvt and its render (NAME-01.wav, or in
// --format), ..., and NAME.json listing them; --vary-pitch SEMITONES and --vary-level DB make
// them takes of the sound (design/Variation.h) that keep its length, mutated only with --mutate; --seed N fixes what --generate, --mutate and --variations draw (without it the
// job picks a seed and shows it). --lock NAME[,NAME...] (field names as --print shows them, and
// the curves wave, envelope, fm) keeps those parts as they were under --generate, --mutate and
// --variations (a generated sound's locked parts keep the default sound's values). An unknown
// name is a usage error that lists the valid ones. --list-categories and --list-sounds print their list and go
// with no other option.
// An unknown category is a usage error that lists the valid names (an unknown sound name too,
// once the job has looked at the library).
//
// The format of the sound's files: for -o, the extension of its file name (.wav, .flac, .ogg,
// in any case); a name with another extension is refused unless --format names the format, and
// a name with none, and "-", take --format, or Wave without it. --out-dir writes
// DIR/NAME.<extension> in --format, Wave by default. --format goes only with -o or --out-dir,
// and must not contradict -o's extension.
//
// What is done to the sound before it is written (LevelOptions.h) goes with -o or --out-dir.
//
// Adding an option is a change to this record and to parseRenderOptions alone, plus the step
// of the job that acts on it.

#include "cli/LevelOptions.h"
#include "design/LockSet.h"
#include "model/SettingAssignment.h"
#include "output/AudioFormat.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone::cli {

constexpr const char* ProgramName = "kalvitone-render";

// A file name that stands for standard input (a document or table file) or standard output
// (-o, --save).
constexpr const char* StandardStream = "-";

// Exit statuses of the program.
namespace ExitStatus {
constexpr int Success = 0;
constexpr int Failure = 1; // a file could not be read or written; in a batch, any document failed
constexpr int Usage = 2;   // the command line itself is wrong, or an output is one of the
                           // inputs or another output; nothing was read or written
// Ended by SIGINT or SIGTERM: 128 + the signal, 130 or 143 (the file being written is removed).
} // namespace ExitStatus

struct RenderOptions {
    std::vector<std::string> documents;      // sound documents; none: the default sound
    std::string outputPath;                  // -o: the audio file of the one sound
    std::string outputDirectory;             // --out-dir: DIR/NAME.<extension> for every document
    AudioFormat format = AudioFormat::Wave;  // of -o and --out-dir (see above)
    std::string waveTableFile;               // --wave, --envelope, --fm: a table file (or a document,
    std::string envelopeTableFile;           //   whose first curve stream is read) loaded into
    std::string fmTableFile;                 //   that table after the document
    std::vector<SettingAssignment> settings; // --set, in command-line order
    bool print = false;                      // --print: the set to be rendered, as JSON on stdout
    bool printText = false;                  // --print-text: each document's set as a sound text
    bool analyze = false;                    // --analyze: each sound's levels as a JSON line
    std::string savePath;                    // --save: the set to be rendered, as a sound document
                                             //   (a JSON document for FILE.json)
    bool play = false;                       // --play: play the sound and wait until it has ended
    bool loop = false;                       // --loop: play it looping until interrupted (sets play)
    unsigned jobs = 0;                       // -j: documents of --out-dir rendered at once; 0: one
                                             //   per core, 1: one after another
    unsigned threads = 0;                    // --threads: threads of one render; 0: the engine's
                                             //   default (the cores, at most 8), one in a batch
    std::string generate;                    // --generate: a category, or "random"
    std::string sound;                       // --sound: the name of a library sound
    std::optional<uint64_t> seed;            // --seed
    std::optional<int32_t> mutate;           // --mutate: the spread in percent, 0..100
    int32_t variations = 0;                  // --variations: how many mutations to write, 1..999
    std::optional<double> varyPitch;         // --vary-pitch: semitones either way, 0..12
    std::optional<double> varyLevel;         // --vary-level: dB either way, 0..24
    design::LockSet locks;                   // --lock: what --mutate, --variations and
                                             //   --generate leave as it was
    bool listCategories = false;             // --list-categories
    bool listSounds = false;                 // --list-sounds
    bool sync = false;                       // --sync: each render is on the disk before it is reported
    bool quiet = false;                      // -q: errors only on standard error, no progress,
                                             //   summary or picked seed
    LevelOptions levels;                     // --loudness, --true-peak, --peak, --same-gain,
                                             //   --trim, --rate, --bits

    bool rendersSound() const { return !outputPath.empty() || !outputDirectory.empty(); }
    bool lists() const { return listCategories || listSounds; }
    // The run's one sound is made or taken from the library, not read from a document.
    bool startsFromDesign() const { return !generate.empty() || !sound.empty(); }
};

struct ParseOutcome {
    bool run = false;   // true: `options` is filled in and the job should run
    int exitStatus = 0; // when !run: Success after --help/--version, Usage after an error
};

// Parses the arguments (argv[0] is the program). --help and --version print to `out`; a usage
// error prints "kalvitone-render: <problem>" and a hint to `err`.
ParseOutcome parseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::ostream& out,
                                std::ostream& err);

} // namespace kalvitone::cli
