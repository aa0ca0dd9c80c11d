// kalvitone_reference_render: the other side of bench/whole-process.sh, and the documents it
// times.
//
//   kalvitone_reference_render DOCUMENT OUT.wav     the document through the plain reference
//                                                   stages, prepared as kalvitone-render does
//   kalvitone_reference_render heavy DIR            writes DIR/w1.kvt and DIR/w2.kvt
//   kalvitone_reference_render random DIR N SEED    writes DIR/r0000.kvt ... within the
//                                                   controls' ranges; prints the one that
//                                                   needs the most memory (samples and image)
//
// The reference render gives the bytes kalvitone-render writes (the script compares them), so
// both sides of a comparison do the same work.

#include "cli/RenderJob.h"
#include "engine/LevelCurve.h"
#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "tests/support/HeavySounds.h"
#include "tests/support/RandomSets.h"
#include "tests/support/reference/ReferenceStages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kalvitone;

namespace {

int fail(const std::string& what)
{
    std::fprintf(stderr, "kalvitone_reference_render: %s\n", what.c_str());
    return 1;
}

bool save(const std::string& path, const SoundParameters& p)
{
    const FileWriteResult written = writeFileAtomically(path, writeDocument(p));
    if (!written.ok)
        std::fprintf(stderr, "kalvitone_reference_render: %s: %s\n", path.c_str(), written.problem.c_str());
    return written.ok;
}

int writeHeavy(const std::string& dir)
{
    SoundParameters p;
    testing::makeHeavySoundW1(p);
    if (!save(dir + "/w1.kvt", p))
        return 1;
    testing::makeHeavySoundW2(p);
    return save(dir + "/w2.kvt", p) ? 0 : 1;
}

// Settings as a user sets them with the controls: every switch and bar anywhere in its range.
int writeRandom(const std::string& dir, int count, unsigned seed)
{
    const std::vector<SoundParameters> sets = testing::randomSets(
        static_cast<size_t>(std::max(count, 0)), seed, { testing::RandomRange::Controls, 100, 10000 });
    std::string largest;
    int64_t largestBytes = -1;
    for (size_t i = 0; i < sets.size(); ++i) {
        const SoundParameters& s = sets[i];
        char name[32];
        std::snprintf(name, sizeof name, "/r%04zu.kvt", i);
        if (!save(dir + name, s))
            return 1;
        // The sample buffer (4 bytes a sample) and the image (1 or 2 bytes a sample, 1 or 2
        // channels) of its render.
        const int64_t samples = sampleCount(s);
        const int64_t bytes = samples * (4 + (s.mono ? 1 : 2) * (s.sampleFormat ? 2 : 1));
        if (bytes > largestBytes) {
            largestBytes = bytes;
            largest = dir + name;
        }
    }
    std::printf("%s\n", largest.c_str());
    return 0;
}

int renderReference(const std::string& document, const std::string& out)
{
    if (std::optional<cli::JobProblem> problem = cli::prepareSound(document, {}, {}))
        return fail(problem->file + ": " + problem->what);
    const FileWriteResult written =
        writeFileAtomically(out, reference::waveImageBytes(reference::renderSamples()));
    return written.ok ? 0 : fail(out + ": " + written.problem);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "heavy" && argc == 3)
        return writeHeavy(argv[2]);
    if (first == "random" && argc == 5)
        return writeRandom(argv[2], std::atoi(argv[3]), static_cast<unsigned>(std::atoi(argv[4])));
    if (argc == 3 && first != "heavy")
        return renderReference(argv[1], argv[2]);
    std::fprintf(stderr,
                 "usage: kalvitone_reference_render DOCUMENT OUT.wav | heavy DIR | random DIR N SEED\n");
    return 2;
}
