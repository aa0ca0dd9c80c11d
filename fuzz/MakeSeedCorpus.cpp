// Writes the fuzzers' seed corpus with the program's own model code:
//   <out>/document/  the default document and edge documents (every setting at the end of its
//                    range, everything switched on, values no control produces, short files)
//   <out>/table/     table files of each kind, extreme points, a stream of the other kind
//   <out>/text/      the sound texts of the edge documents, one in a link, cut and damaged ones
//   <out>/json/      the JSON documents of the edge documents, and one cut short
// Usage: kalvitone_make_seed_corpus <out-folder>

#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"
#include "model/ControlTable.h"
#include "model/SoundDocument.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace kalvitone;
namespace fs = std::filesystem;

namespace {

// Replaces a file that is already there, so a rerun refreshes the corpus. A failed write is
// reported on stderr and the run goes on with the next file; the exit code does not reflect it.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open needs no test of its own: the stream is then already in a failed state, write
    // does nothing, and the check below catches both cases.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// The characters go out byte for byte through writeBytes. No line end is added, so a seed that
// needs one must carry it in `text`.
void writeText(const fs::path& path, const std::string& text)
{
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Starting point of the edges. The write-back comes second because it works on the values the
// reset has just put in place.
SoundParameters defaults()
{
    SoundParameters p;
    p.resetToDefaults();
    writeBackScrollBarFields(p);
    return p;
}

// Puts the extreme `v` into the listed scalars and the three harmonic arrays. The curve tables
// stay as they were, so an edge that wants extreme points fills them itself.
void setAllScalars(SoundParameters& p, int32_t v)
{
    // The fields are listed by hand: a scalar added to SoundParameters keeps its default in the
    // "all-" edges until its address is added here.
    for (int32_t* f : {&p.sampleFormat,  &p.sampleRateIndex, &p.mono,           &p.frequencyScale,
                       &p.baseFrequency, &p.stereoDirection, &p.durationMs,     &p.volume,
                       &p.distortionOn,  &p.envelopeOn,      &p.noiseFilter,    &p.noiseOn,
                       &p.reserved,      &p.noiseRate,       &p.fmMinPercent,   &p.fmMaxPercent,
                       &p.fmOn,          &p.echoCount,       &p.echoOn,         &p.echoMix,
                       &p.echoDelayMs,   &p.noiseMix,        &p.outputFilterOn, &p.outputFilter,
                       &p.fmLogOn,       &p.boostOn,         &p.fmAutoOn,       &p.fmAutoRate,
                       &p.fmAutoRange,   &p.loopOn})
        *f = v;
    p.harmonicOn.fill(v);
    p.harmonicMultiplier.fill(v);
    p.harmonicVolume.fill(v);
}

// Sets switches to 1 and leaves amounts, rates and levels alone, and loopOn too. Its signature
// matches Edge::change, so it can stand in the table directly as well as open another edge's
// lambda.
void switchEverythingOn(SoundParameters& p)
{
    p.distortionOn = p.envelopeOn = p.noiseOn = p.fmOn = p.echoOn = p.outputFilterOn = 1;
    p.fmAutoOn = p.boostOn = p.fmLogOn = 1;
    p.harmonicOn.fill(1);
}

} // namespace

// Returns 2 when the argument count is wrong and 0 after a run. Folders that already exist are
// fine, but create_directories throws when one cannot be made, and nothing here catches that.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out-folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out / "document");
    fs::create_directories(out / "table");
    fs::create_directories(out / "text");
    fs::create_directories(out / "json");

    // `name` becomes the file stem in document/, text/ and json/, so it must be unique: a second
    // edge of the same name would overwrite the first one's files. `change` receives a fresh
    // default set.
    struct Edge {
        const char* name;
        std::function<void(SoundParameters&)> change;
    };
    // clang-format off
    const std::vector<Edge> documents = {
        {"default", [](SoundParameters&) {}},
        {"everything-on", switchEverythingOn},
        {"longest-16bit-stereo", [](SoundParameters& p) {
             switchEverythingOn(p);
             p.sampleFormat = 1; p.sampleRateIndex = 2; p.mono = 0; p.stereoDirection = -90;
             p.durationMs = 10000; p.noiseFilter = 49; p.outputFilter = 49; p.echoCount = 10;
             p.echoMix = MaxLevel; p.echoDelayMs = 1; p.volume = MaxLevel;
         }},
        {"shortest-8bit-stereo-right", [](SoundParameters& p) {
             p.sampleRateIndex = 0; p.mono = 0; p.stereoDirection = 90; p.durationMs = 100;
             // The echo delay is longer than the sound itself, 250 ms against 100 ms, so an echo
             // begins after the plain sound has ended.
             p.echoOn = 1; p.echoDelayMs = 250; p.noiseOn = 1; p.noiseRate = 500;
         }},
        {"range-top", [](SoundParameters& p) {
             switchEverythingOn(p);
             // Here the lower FM limit is at 100 and the upper at 1000; range-bottom has them at 1
             // and 100. The two ranges meet at 100, so the minimum does not pass the maximum in
             // either seed.
             p.frequencyScale = 2; p.baseFrequency = 20000; p.fmMinPercent = 100;
             p.fmMaxPercent = 1000; p.fmAutoRate = 256; p.fmAutoRange = MaxLevel;
             p.harmonicMultiplier.fill(19); p.harmonicVolume.fill(MaxLevel);
             p.noiseMix = MaxLevel;
         }},
        {"range-bottom", [](SoundParameters& p) {
             switchEverythingOn(p);
             // Zero frequency and, below, zero volume are combined with all the effect switches
             // on, so the effects have to cope with a silent or motionless source.
             p.frequencyScale = 0; p.baseFrequency = 0; p.fmMinPercent = 1; p.fmMaxPercent = 100;
             p.fmAutoRate = 1; p.fmAutoRange = 0; p.harmonicMultiplier.fill(-19);
             p.harmonicVolume.fill(0); p.volume = 0; p.noiseRate = 1; p.echoCount = 1;
         }},
        {"all-zero", [](SoundParameters& p) { setAllScalars(p, 0); }},
        {"all-ones", [](SoundParameters& p) { setAllScalars(p, 1); }},
        {"all-minus-one", [](SoundParameters& p) { setAllScalars(p, -1); }},
        // Short, so that the most smoothing passes the engine allows stay quick to render.
        {"all-int-max-short", [](SoundParameters& p) {
             // Must come before the duration: setAllScalars also writes durationMs, and in the
             // other order the 100 would be replaced by INT32_MAX.
             setAllScalars(p, INT32_MAX);
             p.durationMs = 100;
             p.waveTable.values.fill(INT32_MAX);
             p.envelopeTable.values.fill(INT32_MAX);
             p.fmTable.values.fill(INT32_MAX);
         }},
        {"all-int-min", [](SoundParameters& p) {
             // Unlike the INT32_MAX edge, this one leaves durationMs at the extreme, so it also
             // covers a hugely negative duration.
             setAllScalars(p, INT32_MIN);
             p.waveTable.values.fill(INT32_MIN);
             p.envelopeTable.values.fill(INT32_MIN);
             p.fmTable.values.fill(INT32_MIN);
         }},
        {"selectors-out-of-range", [](SoundParameters& p) {
             // sampleRateIndex and frequencyScale are one past the 2 that other edges use as their
             // highest, and mono is neither 0 nor 1. The direction of 1000 lies far beyond the -90
             // to 90 used elsewhere.
             p.sampleFormat = 2; p.sampleRateIndex = 3; p.mono = 2; p.frequencyScale = 3;
             p.stereoDirection = 1000;
         }},
        {"harmonic-multipliers-0-1-minus-1", [](SoundParameters& p) {
             p.harmonicOn.fill(1);
             // The small multipliers 0, 1 and -1 each come twice, and the last two lie far outside
             // the -19 to 19 of the range edges. All harmonics are switched on above so that none
             // of them is skipped as off.
             p.harmonicMultiplier = {0, 1, -1, 0, 1, -1, 44101, -44101};
         }},
        {"negative-echo-delay", [](SoundParameters& p) {
             p.echoOn = 1; p.echoDelayMs = -140; p.echoCount = 10;
         }},
        {"short-duration", [](SoundParameters& p) { p.durationMs = 1; }},
        // No samples at all, with the longest channel delay: the channels overlap nowhere.
        {"empty-16bit-stereo-left", [](SoundParameters& p) {
             p.durationMs = 0; p.sampleFormat = 1; p.sampleRateIndex = 2; p.mono = 0;
             p.stereoDirection = -90;
         }},
        {"huge-filters", [](SoundParameters& p) {
             // Leaves the range on both sides: 1000 is far above the 49 used for the longest
             // sound, while the noise filter and rate are negative.
             p.outputFilterOn = 1; p.outputFilter = 1000; p.noiseOn = 1; p.noiseFilter = -5;
             p.noiseRate = -1;
         }},
    };
    // clang-format on
    for (const Edge& edge : documents) {
        // A new set for each edge, so one edge's changes do not leak into the next.
        SoundParameters p = defaults();
        edge.change(p);
        // The same set goes out in three forms, so an edge value added to the table above reaches
        // the document, text and JSON seeds together.
        writeBytes(out / "document" / (std::string(edge.name) + ".kvt"), writeDocument(p));
        writeText(out / "text" / (std::string(edge.name) + ".txt"), soundToText(p));
        writeText(out / "json" / (std::string(edge.name) + ".json"), soundToJson(p));
    }

    // Texts and JSON as they arrive from elsewhere: in a link, among spaces, cut, one character
    // changed, another prefix.
    const std::string text = soundToText(defaults());
    writeText(out / "text" / "link.txt", "https://example.org/kalvitone.html#" + text + "\n");
    writeText(out / "text" / "cut-in-half.txt", text.substr(0, text.size() / 2));
    std::string changed = text;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character is certain to differ
    // while the length stays the same.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    writeText(out / "text" / "one-character-changed.txt", changed);
    // Cuts off the real prefix by its length and keeps the body whole, so the prefix is the one
    // thing wrong with this text.
    writeText(out / "text" / "other-prefix.txt", "kvt2:" + text.substr(SoundTextPrefix.size()));
    const std::string json = soundToJson(defaults());
    writeText(out / "json" / "cut-in-half.json", json.substr(0, json.size() / 2));

    // Short and damaged documents: the loader's edges.
    const std::vector<uint8_t> full = writeDocument(defaults());
    // The second stream begins at 264, so 263 and 264 fall just before and at the end of the
    // first; 791 and 792 do the same at three times that length. No cut may exceed full.size(),
    // since the copy below takes that many bytes from `full`.
    for (size_t cut : {size_t(0), size_t(4), size_t(263), size_t(264), size_t(791), size_t(792), size_t(794),
                       size_t(1099)})
        writeBytes(out / "document" / ("cut-at-" + std::to_string(cut) + ".kvt"),
                   std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(cut)));
    std::vector<uint8_t> longer = full;
    // Appends filler behind a complete document, whose own bytes stay unchanged.
    longer.resize(1500, 0xAB);
    writeBytes(out / "document" / "longer-than-1100.kvt", longer);
    std::vector<uint8_t> badSecond = full;
    // Flipping all eight bits changes the byte whatever its value. Offset 264 is the first byte of
    // the second stream, so the first stream stays intact.
    badSecond[264] ^= 0xFF;
    writeBytes(out / "document" / "second-stream-bad-magic.kvt", badSecond);

    // Table files.
    SoundParameters p = defaults();
    struct TableSeed {
        const char* name;
        CurveTable table;
    };
    // A copy of the wave table, so its other members come along and just the points are replaced;
    // `p` keeps its own curve for the wave-sine seed.
    CurveTable extreme = p.waveTable;
    // Even points get INT32_MIN and odd ones INT32_MAX. Neighbours then differ by 4294967295, more
    // than an int32_t holds, which tests arithmetic between adjacent points.
    for (size_t i = 0; i < extreme.values.size(); ++i)
        extreme.values[i] = (i % 2) ? INT32_MAX : INT32_MIN;
    CurveTable square = p.envelopeTable;
    square.makeSquare();
    CurveTable burst = p.fmTable;
    burst.makeBurst();
    for (const TableSeed& seed :
         {TableSeed {"wave-sine", p.waveTable}, TableSeed {"envelope-ramp", p.envelopeTable},
          TableSeed {"square-unipolar", square}, TableSeed {"burst-unipolar", burst},
          TableSeed {"extreme-signed", extreme}}) {
        // A new buffer for each seed, so a file holds one stream and nothing of the seed before
        // it.
        std::vector<uint8_t> bytes;
        seed.table.writeStream(bytes);
        writeBytes(out / "table" / (std::string(seed.name) + ".tbl"), bytes);
    }
    std::vector<uint8_t> wave;
    p.waveTable.writeStream(wave);
    // Keeps the first 100 bytes, so the file ends in the middle of the stream.
    wave.resize(100);
    writeBytes(out / "table" / "cut-at-100.tbl", wave);
    return 0;
}
