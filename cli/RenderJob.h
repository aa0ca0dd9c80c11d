#pragma once
// What kalvitone-render does with its parsed options. Every sound is made as the program makes
// it after a fresh start: the default set (resetToDefaults), the random generator back at its
// start state, then the document read as the main window's Load reads it, then the table files
// and --set values, and last the write-back through the scroll bars that the window's controls
// perform after every load (so volume 20224 becomes 20157 and durationMs 50 becomes 100). The
// render is the engine's first render after a start (renderFreshImage), so the bytes are those
// of the program's Export after a start and a Load; FLAC and Ogg Vorbis files are encoded from
// that same image. Every file goes through the one route to a file (files/SoundFile.h).
//
// A sound therefore never depends on what was rendered before it: the tenth document of a batch
// gives the same bytes as the same document rendered alone.
//
// A generated sound (--generate) takes the document's place, and a library sound (--sound) is
// its document; --mutate varies the finished set (after --set and the write-back), and each of
// --variations is made from the start again and mutated with the seed plus its number less one.
// Without --seed the job picks one from the system's random source and shows it on standard
// error, so the sound can be made again. The library is looked for beside the running program
// (DataLocation.h); an unknown --sound name is a usage error that lists the library's names.
//
// A document that lacks one of its curve streams is refused as a whole and not rendered (the
// window would render a mixture of old and new settings). The table files are read once, before
// any document, and a bad one stops the run before anything is written. --out-dir is created
// when missing. Progress lines and a summary are shown for a batch of two or more documents.
// --print's JSON and --print-text's lines go to standard output, which is checked after it is
// flushed. A document may be a sound text (exchange/SoundText.h), read from the argument
// itself, and a file or standard input may hold a binary, a JSON document or a text
// (exchange/SoundData.h); --save FILE.json writes the JSON document.
//
// Works on the process-wide soundParameters and the program's render state, on the calling thread;
// only a batch with -j above 1 renders on worker threads, each with a set and an engine
// context of its own (OrderedWork.h), and reports on the calling thread in the batch's order.
// Every file is byte for byte the one -j 1 writes.

#include "cli/JobProblem.h"
#include "cli/RenderOptions.h"
#include "model/SoundParameters.h"
#include "output/OutputOptions.h"
#include "output/SoundMaster.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone::cli {

// The bytes of the --wave, --envelope and --fm files, read and checked once before any sound.
struct TableFiles {
    std::optional<std::vector<uint8_t>> wave;
    std::optional<std::vector<uint8_t>> envelope;
    std::optional<std::vector<uint8_t>> fm;
};

// Flushes `out` (standard output) and checks it: a write that failed, now or before (a full
// disk, a closed descriptor), is a problem of "standard output".
std::optional<JobProblem> flushOutput(std::ostream& out);

// Reads the table files the options name. A file that cannot be read, or that does not begin
// with a whole curve stream, is a problem; a sound document counts as its first curve stream.
std::optional<JobProblem> readTableFiles(const RenderOptions& options, TableFiles& tables);

// Makes `sound` the set of one sound as prepareSound does, for a set other than the program's
// (a batch worker's own); the generator is the renderer's business (renderFreshImage starts it
// afresh). On a problem `sound` holds the defaults.
std::optional<JobProblem> prepareSoundInto(SoundParameters& sound, const std::string& documentPath,
                                           const TableFiles& tables,
                                           const std::vector<SettingAssignment>& settings);

// Makes soundParameters the set of one sound (see the top of this file). `documentPath` empty:
// the default sound. On a problem the document is not used; soundParameters then holds the
// defaults and nothing should be rendered from it.
std::optional<JobProblem> prepareSound(const std::string& documentPath, const TableFiles& tables,
                                       const std::vector<SettingAssignment>& settings);

// Makes soundParameters the set of one generated sound: `generated` in place of a document,
// the random generator at its start state, then the table files, the --set values and the
// write-back, as for a document. Cannot fail.
void prepareGeneratedSound(const SoundParameters& generated, const TableFiles& tables,
                           const std::vector<SettingAssignment>& settings);

// Renders soundParameters into the file at `path` ("-": standard output) under `output` through
// the one route to a file (files/SoundFile.h), on the program's render context: a regular file
// atomically (on a problem no file is left at `path`, an existing one stays as it was), a stream
// written through. FLAC and Ogg Vorbis are encoded from the same image by the encoder helper.
// With a level target, `levelLine` (when given) gets the sound's report line (LevelReport.h);
// `levels` (when given) the levels of what was written, when the options changed the samples.
std::optional<JobProblem> renderToAudioFile(const std::string& path, const OutputOptions& output = {},
                                            std::string* levelLine = nullptr,
                                            std::optional<LevelOutcome>* levels = nullptr);

// The output options of the run (its format and LevelOptions) for a sound called `title`.
OutputOptions outputOptionsOf(const RenderOptions& options, const std::string& title);

// Writes soundParameters as a sound document at `path` ("-": standard output), the same way.
std::optional<JobProblem> saveDocument(const std::string& path);

// The whole run: every sound with every output the options ask for. JSON goes to `out`;
// problems, batch progress ("[3/40] boom.kvt -> out/boom.wav") and the batch summary to `err`.
// A document that fails is reported and skipped; the others are still rendered. A batch's
// progress line and problems for a document come once it is done, in the batch's order.
// Returns the exit status: Success, Failure when any file failed, Usage when an output is the
// same file as a document, a table file or another output (two documents of one name in a
// batch, say): then nothing is read or written. "-" reads standard input.
int runRenderJob(const RenderOptions& options, std::ostream& out, std::ostream& err);

} // namespace kalvitone::cli
