// The job: what set each sound is rendered from, that a sound does not depend on its place in
// a batch, and that bad files are reported by name and leave no output behind.

#include "cli/RenderJob.h"

#include "design/Categories.h"
#include "design/ControlValues.h"
#include "design/Generators.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "program/ProgramSound.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kalvitone::cli {
namespace {

namespace fs = std::filesystem;

// Runs whole render jobs in a temporary folder and checks their exit status, output streams and
// files. A test writes documents or tables with the fixture's helpers, fills a RenderOptions and
// passes it to run(), which keeps the two streams in out and err until the next run replaces them.
// Some tests call prepareSound directly and then look at soundParameters, the program-wide set
// that it fills and that later sounds fill again. Expected results are fixed numbers, another
// run's files, or what the design layer returns when called directly.
class RenderJobTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The stream is a temporary, so it is flushed and closed before the method returns and the job
    // can read the whole file at once. An existing file is replaced.
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A document of the default set with `change` applied.
    template <typename Change>
    void writeDocumentFile(const std::string& name, Change change) const
    {
        SoundParameters params;
        // The reset comes before the change, so a test's document differs from the default set
        // only in the fields its lambda touches.
        params.resetToDefaults();
        change(params);
        writeBytes(name, writeDocument(params));
    }

    std::vector<uint8_t> readBytes(const std::string& file) const
    {
        FileReadResult read = readFileStart(file, 1 << 24);
        // A method that returns a value cannot use the ASSERT macros, so a failed read is recorded
        // here and the bytes are still returned. Two unreadable files may then compare equal, but
        // the test has already failed.
        EXPECT_TRUE(read.ok) << file << ": " << read.problem;
        return read.bytes;
    }

    // Both streams are fresh for every run, so a test must check or copy err before it runs the
    // next job.
    int run(const RenderOptions& options)
    {
        std::ostringstream outStream, errStream;
        const int status = runRenderJob(options, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return status;
    }

    testing::TempFolder folder {"cli"};
    // Must stay below folder: members are initialised in the order they are declared, and this one
    // takes its value from folder.
    const fs::path dir = folder.path();
    std::string out;
    std::string err;
};

// Each row prepares a sound from nothing but its own document and settings, then reads one field
// of soundParameters. The rows run one after another on that shared set, so they also show that no
// value is carried over from the row before.
TEST_F(RenderJobTest, SettingsGoThroughTheControlsAfterTheDocument)
{
    writeDocumentFile("long.kvt", [](SoundParameters& p) {
        p.durationMs = 2000;
        p.echoCount = 7;
    });
    struct Case {
        const char* name;
        const char* document;
        std::vector<SettingAssignment> settings;
        // A pointer to member lets each row name the field it checks; it is applied to
        // soundParameters with .* in the loop.
        int32_t SoundParameters::*field;
        int32_t expected;
    };
    // The parse result is dereferenced without a test, so the texts in the table must be well
    // formed.
    auto set = [](const char* text) { return *parseSettingAssignment(text).assignment; };
    // clang-format off
    const Case cases[] = {
        {"the default volume is written back", "", {}, &SoundParameters::volume, 20157},
        {"a set volume is written back too", "", {set("volume=20224")}, &SoundParameters::volume, 20157},
        {"the document's value", "long.kvt", {}, &SoundParameters::durationMs, 2000},
        {"--set wins over the document", "long.kvt", {set("durationMs=1000")}, &SoundParameters::durationMs, 1000},
        {"out of range comes back at the bar's end", "", {set("durationMs=50")}, &SoundParameters::durationMs, 100},
        {"the last of two --set wins", "", {set("echoCount=2"), set("echoCount=5")}, &SoundParameters::echoCount, 5},
        {"a flag is taken as it stands", "", {set("echoOn=1")}, &SoundParameters::echoOn, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A result that tests true is a problem. The test then stops, as soundParameters would not
        // hold the set the row describes.
        ASSERT_FALSE(prepareSound(c.document[0] ? path(c.document) : "", {}, c.settings));
        EXPECT_EQ(soundParameters.*(c.field), c.expected);
    }

    // Array elements go through the same limits by index: a multiplier of 40 comes back as 19,
    // while 32512 is a volume the control can hold. Element 6 keeps its default of 3901, so
    // setting element 7 does not touch its neighbour.
    ASSERT_FALSE(prepareSound("", {}, {set("harmonicMultiplier[0]=40"), set("harmonicVolume[7]=32512")}));
    EXPECT_EQ(soundParameters.harmonicMultiplier[0], 19);
    EXPECT_EQ(soundParameters.harmonicVolume[7], 32512);
    EXPECT_EQ(soundParameters.harmonicVolume[6], 3901);
}

TEST_F(RenderJobTest, ASoundDoesNotDependOnItsPlaceInABatch)
{
    // Noise draws from the program-wide generator, so a job that forgot to start each sound
    // afresh would render the third document differently from the same one alone.
    auto noisy = [](int32_t frequency) {
        // The frequency is captured by value because the returned lambda runs after noisy has
        // returned.
        return [frequency](SoundParameters& p) {
            p.noiseOn = 1;
            p.baseFrequency = frequency;
        };
    };
    writeDocumentFile("first.kvt", noisy(300));
    writeDocumentFile("second.kvt", noisy(600));
    writeDocumentFile("boom.kvt", noisy(90));

    RenderOptions batch;
    // boom.kvt is placed last so that two noisy sounds have drawn from the generator before it.
    batch.documents = {path("first.kvt"), path("second.kvt"), path("boom.kvt")};
    batch.outputDirectory = path("batch");
    ASSERT_EQ(run(batch), ExitStatus::Success) << err;
    // The tests never create the batch folder, so the job has to make the output directory itself.
    EXPECT_NE(err.find("[3/3] " + path("boom.kvt") + " -> " + path("batch/boom.wav")), std::string::npos)
        << err;
    EXPECT_NE(err.find("rendered 3 of 3 documents"), std::string::npos) << err;

    RenderOptions alone;
    alone.documents = {path("boom.kvt")};
    alone.outputPath = path("alone.wav");
    ASSERT_EQ(run(alone), ExitStatus::Success) << err;
    // A single document with an output path shows no progress line or summary, unlike the batch
    // above.
    EXPECT_EQ(err, "");

    const std::vector<uint8_t> inBatch = readBytes(path("batch/boom.wav"));
    EXPECT_EQ(inBatch, readBytes(path("alone.wav")));
    // Guards the comparison above: if every document gave the same file, equality with the lone
    // render would prove nothing.
    EXPECT_NE(inBatch, readBytes(path("batch/second.wav")));
}

// Documents rendered on several threads, and each on several threads: every file and every
// line of progress as when they are rendered one after another on one thread each, a document
// that fails in the middle reported in its place, with no line of progress for it.
TEST_F(RenderJobTest, ParallelBatchesWriteWhatOneAfterAnotherWrites)
{
    std::vector<std::string> documents;
    for (int i = 0; i < 14; ++i) {
        const std::string name = "d" + std::to_string(i) + ".kvt";
        writeDocumentFile(name, [i](SoundParameters& p) {
            // The lengths run from 100 to 1500 ms in steps of 350, so threads finish at different
            // times. Document 7, for instance, lasts 100 + 350 * 2 = 800 ms, with noise on, echo
            // off, rate index 1, format 1 and harmonic 7 on.
            p.durationMs = 100 + 350 * (i % 5);
            p.noiseOn = i % 2; // draws from the generator, which each sound starts afresh
            p.echoOn = i % 3 == 0;
            p.sampleRateIndex = i % 3;
            p.sampleFormat = i % 2;
            p.harmonicOn[i % 8] = 1;
        });
        documents.push_back(path(name));
    }
    // Written after the loop, so it replaces the good d6.kvt while its path stays seventh in the
    // list.
    writeBytes("d6.kvt", {1, 2, 3}); // not a document: reported, the others go on

    for (AudioFormat format : {AudioFormat::Wave, AudioFormat::Flac}) {
        const char* extension = audioFormatExtension(format);
        // Declared inside the format loop, so each format takes its own first run as the
        // reference.
        std::string firstErr;
        struct Run {
            unsigned jobs, threads; // threads 0: the default
        };
        // The run with one job and default threads must stay first: the later ones are compared
        // with its messages and with the files in its j1t0 folder. Forty jobs is more than the 14
        // documents, and the last run puts several threads on one document at a time.
        for (const Run r : {Run {1, 0}, Run {3, 0}, Run {8, 3}, Run {40, 0}, Run {1, 5}}) {
            const unsigned jobs = r.jobs;
            const std::string name = "j" + std::to_string(jobs) + "t" + std::to_string(r.threads);
            SCOPED_TRACE(std::string(extension) + ", -j " + std::to_string(jobs) + " --threads " +
                         std::to_string(r.threads));
            RenderOptions options;
            options.documents = documents;
            // Jobs, threads and extension are all part of the folder name, for example j8t3
            // followed by the extension, so no run overwrites the files another is compared with.
            options.outputDirectory = path(name + extension);
            options.format = format;
            options.jobs = jobs;
            options.threads = r.threads;
            // One bad document makes the whole job a failure, although the other 13 are rendered.
            EXPECT_EQ(run(options), ExitStatus::Failure);
            std::string sameErr = err; // the lines with the folder's name taken out
            // Each run has its own folder name in its messages, which would make equal runs look
            // different. The search starts again from the beginning after each replacement and
            // ends because OUT does not contain the folder's path.
            for (size_t at; (at = sameErr.find(options.outputDirectory)) != std::string::npos;)
                sameErr.replace(at, options.outputDirectory.size(), "OUT");
            // Empty only before the first run of a format, whose messages cannot be empty since
            // they hold progress lines.
            if (firstErr.empty()) {
                firstErr = sameErr;
                // A document that fails has its problem in place of its line.
                EXPECT_EQ(err.find("[7/14] "), std::string::npos) << err;
                // Documents count from 0 and progress from 1: d7 is the eighth line, and the
                // missing seventh belongs to d6.
                EXPECT_NE(err.find("[8/14] " + path("d7.kvt")), std::string::npos) << err;
                EXPECT_NE(err.find("rendered 13 of 14 documents"), std::string::npos) << err;
                continue;
            }
            EXPECT_EQ(sameErr, firstErr);
            for (int i = 0; i < 14; ++i) {
                const std::string file = "/d" + std::to_string(i) + "." + extension;
                if (i == 6)
                    EXPECT_FALSE(fs::exists(options.outputDirectory + file));
                else
                    EXPECT_EQ(readBytes(options.outputDirectory + file),
                              readBytes(path(std::string("j1t0") + extension) + file))
                        << file;
            }
        }
    }
}

// The good document comes last, so it is rendered only if the job goes on after both a damaged
// file and a missing one.
TEST_F(RenderJobTest, BadDocumentsAreReportedAndSkipped)
{
    writeDocumentFile("good.kvt", [](SoundParameters&) {});
    std::vector<uint8_t> bad = readBytes(path("good.kvt"));
    // Flipping all eight bits changes the byte whatever its value was. The rest of the document
    // stays valid, so the reported problem can only come from this place.
    bad[264] ^= 0xFF; // the envelope stream's magic
    writeBytes("bad.kvt", bad);

    RenderOptions options;
    options.documents = {path("bad.kvt"), path("missing.kvt"), path("good.kvt")};
    options.outputDirectory = path("out");
    EXPECT_EQ(run(options), ExitStatus::Failure);
    EXPECT_NE(err.find("kalvitone-render: " + path("bad.kvt") +
                       ": not a sound document: the curve stream at byte 264 lacks its magic\n"),
              std::string::npos)
        << err;
    EXPECT_NE(
        err.find("kalvitone-render: " + path("missing.kvt") + ": cannot read: No such file or directory\n"),
        std::string::npos)
        << err;
    EXPECT_NE(err.find("rendered 1 of 3 documents to " + path("out") + "; 2 failed"), std::string::npos)
        << err;
    EXPECT_TRUE(fs::exists(path("out/good.wav")));
    EXPECT_FALSE(fs::exists(path("out/bad.wav")));
    EXPECT_FALSE(fs::exists(path("out/missing.wav")));
}

// -q: nothing on standard error but the problems; the same runs without it show their lines.
TEST_F(RenderJobTest, QuietShowsOnlyProblems)
{
    writeDocumentFile("a.kvt", [](SoundParameters& p) { p.durationMs = 100; });
    RenderOptions batch;
    // The missing file gives the batch a problem that must still be shown when quiet.
    batch.documents = {path("a.kvt"), path("missing.kvt")};
    batch.outputDirectory = path("out");
    RenderOptions generated;
    // No seed is set, so the run without quiet has a line naming the picked seed.
    generated.generate = "blip";
    generated.savePath = path("blip.kvt");
    RenderOptions variations;
    variations.documents = {path("a.kvt")};
    variations.variations = 2;
    variations.outputDirectory = path("variations");
    struct Case {
        const char* name;
        RenderOptions options;
        int status;
        std::string problems; // all that -q shows
    };
    const Case cases[] = {
        {"a batch", batch, ExitStatus::Failure,
         "kalvitone-render: " + path("missing.kvt") + ": cannot read: No such file or directory\n"},
        {"a picked seed", generated, ExitStatus::Success, ""},
        {"variations", variations, ExitStatus::Success, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderOptions options = c.options;
        EXPECT_EQ(run(options), c.status);
        // Without quiet there must be something more than the problems, or the quiet check below
        // would pass without testing anything.
        EXPECT_NE(err, c.problems);
        options.quiet = true;
        // Quiet changes what is shown, not the exit status. This run writes over the outputs of
        // the one before.
        EXPECT_EQ(run(options), c.status);
        EXPECT_EQ(err, c.problems);
    }
}

// The parent folder does not exist and is not created for a single output path, unlike an output
// directory. Each format is tried, since each must report the failure in the same words.
TEST_F(RenderJobTest, OutputsThatCannotBeWrittenNameTheFile)
{
    for (AudioFormat format : {AudioFormat::Wave, AudioFormat::Flac, AudioFormat::OggVorbis}) {
        RenderOptions options;
        options.outputPath = path("no-such-folder/out");
        options.format = format;
        EXPECT_EQ(run(options), ExitStatus::Failure);
        // Compares the whole of standard error, so nothing may be printed before or after the one
        // problem.
        EXPECT_EQ(err,
                  "kalvitone-render: " + options.outputPath + ": cannot write: No such file or directory\n");
    }

    RenderOptions save;
    save.savePath = path("no-such-folder/out.kvt");
    EXPECT_EQ(run(save), ExitStatus::Failure);
    EXPECT_EQ(err, "kalvitone-render: " + save.savePath + ": cannot write: No such file or directory\n");
}

TEST_F(RenderJobTest, TwoDocumentsOfOneNameWouldShareAnOutput)
{
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    writeDocumentFile("a/boom.kvt", [](SoundParameters&) {});
    writeDocumentFile("b/boom.kvt", [](SoundParameters&) {});
    RenderOptions options;
    options.documents = {path("a/boom.kvt"), path("b/boom.kvt")};
    options.outputDirectory = path("out");
    // A clash of names is a usage error, found before any rendering: not even the first of the two
    // documents leaves a file.
    EXPECT_EQ(run(options), ExitStatus::Usage);
    EXPECT_NE(err.find("would both be written to " + path("out/boom.wav")), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(path("out/boom.wav")));
}

TEST_F(RenderJobTest, TableFilesLoadIntoTheirTableWithConversion)
{
    // A unipolar stream (the default envelope ramp 0..32508) into the signed wave table, and a
    // document's first stream (the signed default sine) into the unipolar FM table.
    SoundParameters defaults;
    defaults.resetToDefaults();
    std::vector<uint8_t> ramp;
    defaults.envelopeTable.writeStream(ramp);
    writeBytes("ramp.tbl", ramp);
    writeBytes("sine.kvt", writeDocument(defaults));

    RenderOptions options;
    options.waveTableFile = path("ramp.tbl");
    options.fmTableFile = path("sine.kvt");
    TableFiles tables;
    // The files are read into tables first, and prepareSound then applies them to the set; the
    // first step alone leaves soundParameters as it was.
    ASSERT_FALSE(readTableFiles(options, tables));
    ASSERT_FALSE(prepareSound("", tables, {}));
    // Unipolar to signed doubles the value and subtracts 32768: 0 becomes -32768, and the ramp's
    // end becomes 2 * 32508 - 32768 = 32248.
    EXPECT_EQ(soundParameters.waveTable.values[0], -32768);
    EXPECT_EQ(soundParameters.waveTable.values[63], 32248);
    // The values come from an envelope stream, but the table they are loaded into is still
    // periodic as a wave table.
    EXPECT_EQ(soundParameters.waveTable.periodic, 1);
    // Signed to unipolar goes the other way, adding 32768 and halving. The sine's peak, a quarter
    // of the way through, lands at 32639 and its trough, at three quarters, at 128; the two add up
    // to 32767, so the curve stays centred.
    EXPECT_EQ(soundParameters.fmTable.values[16], 32639);
    EXPECT_EQ(soundParameters.fmTable.values[48], 128);
    // No envelope file was given, so this table keeps its default.
    EXPECT_EQ(soundParameters.envelopeTable, defaults.envelopeTable);

    std::vector<uint8_t> shortTable(ramp.begin(), ramp.begin() + 100);
    writeBytes("short.tbl", shortTable);
    RenderOptions bad;
    bad.envelopeTableFile = path("short.tbl");
    bad.outputPath = path("never.wav");
    EXPECT_EQ(run(bad), ExitStatus::Failure);
    // Searching backwards from position 0 can only match at the start, so this tests how the
    // message begins and leaves the detailed reason open.
    EXPECT_EQ(err.rfind("kalvitone-render: " + path("short.tbl") + ": not a table file: ", 0), 0u) << err;
    EXPECT_FALSE(fs::exists(path("never.wav")));
}

TEST_F(RenderJobTest, SaveAndPrintShowTheSetThatIsRendered)
{
    RenderOptions options;
    // 50 ms is below the control's lower end of 100, so the saved and printed sets show whether
    // the mended value or the requested one was used.
    options.settings = {*parseSettingAssignment("durationMs=50").assignment};
    options.savePath = path("mended.kvt");
    options.print = true;
    ASSERT_EQ(run(options), ExitStatus::Success) << err;
    EXPECT_NE(out.find("\"durationMs\": 100,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"harmonicVolume\": [1950, 3901, 8128, 16256, 16256, 8128, 3901, 1950],"),
              std::string::npos)
        << out;

    SoundParameters saved;
    saved.resetToDefaults(); // the tables' kinds, so that reading converts nothing
    ASSERT_TRUE(readDocument(readBytes(path("mended.kvt")), saved).ok);
    // Compares every field with the set the job left in soundParameters, so saving and reading
    // back must lose nothing.
    EXPECT_EQ(saved, soundParameters);
    EXPECT_EQ(saved.durationMs, 100);
}

// The generated sound is the design layer's for the category and seed, then --set and the
// write-back as after a document; --mutate varies exactly that set; 0 % is no change; --lock
// reaches the design layer's lock set (a generated sound's locked parts are the default's).
TEST_F(RenderJobTest, GeneratedAndMutatedSoundsAreTheDesignLayersOwn)
{
    const SoundParameters laser = design::generateSound(*design::findCategory("laser"), 42);
    struct Case {
        const char* name;
        std::optional<int32_t> mutate;
        std::vector<SettingAssignment> settings;
        SoundParameters expected;
        // The default is an empty lock set, which lets the rows without locks leave the field out.
        design::LockSet locks = {};
    };
    design::LockSet durationAndWave;
    durationAndWave.set("durationMs", true);
    durationAndWave.set("wave", true);
    // The setting is applied after generation, so the expected set is the same laser with one
    // field replaced.
    SoundParameters longLaser = laser;
    longLaser.durationMs = 2000;
    // clang-format off
    const Case cases[] = {
        {"generated", std::nullopt, {}, laser},
        {"generated and set", std::nullopt, {*parseSettingAssignment("durationMs=2000").assignment}, longLaser},
        {"mutated by 0 %", 0, {}, laser},
        {"mutated by 20 %", 20, {}, design::mutateSound(laser, 20, 42)},
        {"randomized", std::nullopt, {}, design::randomizeSound(42)},
        {"mutated with locks", 100, {},
         design::mutateSound(design::generatedSound("laser", 42, design::controlDefaults(), durationAndWave), 100, 42,
                             durationAndWave),
         durationAndWave},
        {"randomized with locks", std::nullopt, {},
         design::randomizeSound(42, design::controlDefaults(), durationAndWave), durationAndWave},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderOptions options;
        // The row's name picks the category: names that begin with "randomized" use "random" and
        // all others "laser". Renaming a row can therefore change what it tests.
        options.generate = std::string(c.name).rfind("randomized", 0) == 0 ? "random" : "laser";
        options.seed = 42;
        // An empty optional means no mutation at all, which is not the same request as the row
        // with 0 %, though both must give the plain laser.
        options.mutate = c.mutate;
        options.settings = c.settings;
        options.locks = c.locks;
        options.savePath = path("sound.kvt");
        options.outputPath = path("sound.wav");
        ASSERT_EQ(run(options), ExitStatus::Success) << err;
        // With the seed given there is none to announce, so standard error stays empty.
        EXPECT_EQ(err, "");
        EXPECT_EQ(readBytes(path("sound.kvt")), writeDocument(c.expected));
        // A plain PCM Wave header takes 44 bytes, so a larger file holds samples as well.
        EXPECT_GT(readBytes(path("sound.wav")).size(), 44u);
    }
}

TEST_F(RenderJobTest, WithoutASeedOneIsPickedShownAndMakesTheSameSoundAgain)
{
    RenderOptions options;
    options.generate = "bell";
    options.savePath = path("first.kvt");
    ASSERT_EQ(run(options), ExitStatus::Success) << err;
    const std::string prefix = "kalvitone-render: seed ";
    ASSERT_EQ(err.rfind(prefix, 0), 0u) << err;
    // The digits follow the prefix, and stoull stops at the first character that is not one. An
    // unsigned 64-bit conversion is used so that a large seed is not cut.
    options.seed = std::stoull(err.substr(prefix.size()));
    options.savePath = path("again.kvt");
    ASSERT_EQ(run(options), ExitStatus::Success) << err;
    EXPECT_EQ(readBytes(path("again.kvt")), readBytes(path("first.kvt")));
}

// --variations: NAME-01.kvt and .wav ...; variation k is the mutation for seed + k - 1, so the
// first is what --mutate gives for the seed; each document renders to its Wave file.
TEST_F(RenderJobTest, VariationsAreNumberedMutationsEachWithItsRender)
{
    writeDocumentFile("boom.kvt", [](SoundParameters& p) { p.durationMs = 300; });
    RenderOptions options;
    options.documents = {path("boom.kvt")};
    options.mutate = 30;
    options.seed = 7;
    // With seed 7 the three variations use seeds 7, 8 and 9.
    options.variations = 3;
    options.outputDirectory = path("out");
    ASSERT_EQ(run(options), ExitStatus::Success) << err;

    // The same document, strength and seed as a plain mutation, to give the reference for
    // variation 1.
    RenderOptions single;
    single.documents = {path("boom.kvt")};
    single.mutate = 30;
    single.seed = 7;
    single.savePath = path("mutated.kvt");
    single.outputPath = path("mutated.wav");
    ASSERT_EQ(run(single), ExitStatus::Success) << err;
    EXPECT_EQ(readBytes(path("out/boom-01.kvt")), readBytes(path("mutated.kvt")));
    EXPECT_EQ(readBytes(path("out/boom-01.wav")), readBytes(path("mutated.wav")));
    EXPECT_NE(readBytes(path("out/boom-02.kvt")), readBytes(path("out/boom-01.kvt")));
    EXPECT_NE(readBytes(path("out/boom-03.kvt")), readBytes(path("out/boom-02.kvt")));
    EXPECT_TRUE(fs::exists(path("out/boom-03.wav")));
    EXPECT_FALSE(fs::exists(path("out/boom-04.kvt")));
}

TEST_F(RenderJobTest, AVariationMayNotWriteOverAnInput)
{
    writeDocumentFile("boom.kvt", [](SoundParameters&) {});
    writeDocumentFile("boom-01.kvt", [](SoundParameters&) {});
    const std::vector<uint8_t> before = readBytes(path("boom-01.kvt"));
    RenderOptions options;
    options.documents = {path("boom.kvt")};
    // This makes boom-01.kvt an input of the job and, with the output directory below, also the
    // name of the first variation's document.
    options.waveTableFile = path("boom-01.kvt"); // a document counts as its wave table
    options.seed = 1;
    options.variations = 2;
    options.outputDirectory = dir.string();
    EXPECT_EQ(run(options), ExitStatus::Usage);
    EXPECT_NE(err.find("would write over the --wave file"), std::string::npos) << err;
    EXPECT_EQ(readBytes(path("boom-01.kvt")), before);
    // The second variation would overwrite nothing, yet it is absent too: the clash stops the job
    // before it writes any variation.
    EXPECT_FALSE(fs::exists(path("boom-02.kvt")));
}

} // namespace
} // namespace kalvitone::cli
