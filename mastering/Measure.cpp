#include "mastering/Measure.h"

#include "engine/WorkerPool.h"
#include "mastering/TruePeak.h"

#include <ebur128.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace kalvitone::mastering {

namespace {

// The silence that follows the sound in the loudness measure (see the header).
constexpr int32_t TrailingSilenceMs = 400;

struct StateCloser {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using Meter = std::unique_ptr<ebur128_state, StateCloser>;

Meter openMeter(const Signal& signal, int mode)
{
    Meter meter(ebur128_init(unsigned(signal.channels), unsigned(signal.rate), mode));
    if (!meter)
        throw std::bad_alloc();
    return meter;
}

void addFrames(ebur128_state* meter, const double* frames, size_t count)
{
    if (count > 0 && ebur128_add_frames_double(meter, frames, count) != EBUR128_SUCCESS)
        throw std::bad_alloc();
}

// Feeds frames first .. end - 1 of the sound followed by its silence.
void feed(ebur128_state* meter, const Signal& signal, size_t first, size_t end)
{
    const size_t c = size_t(signal.channels);
    const size_t sound = std::min(end, signal.frames());
    if (first < sound)
        addFrames(meter, signal.samples.data() + first * c, sound - first);
    static constexpr std::array<double, 2048> silence {};
    for (size_t at = std::max(first, sound); at < end;) {
        const size_t n = std::min(end - at, silence.size() / c);
        addFrames(meter, silence.data(), n);
        at += n;
    }
}

// The loudness is worked out in pieces, each with a meter of its own, side by side. A meter
// closes a 400 ms gating block every 100 ms, counted from its first frame; libebur128 counts
// those 100 ms as a tenth of the rate, rounded to a frame (a step). Piece k is fed frames
// k P .. (k + 1) P + 3 steps - 1 of the sound and its silence, P a whole number of steps: its
// blocks are then exactly the blocks of one pass over the whole that end after k P + 3 steps
// and no later than (k + 1) P + 3 steps, each whole and none twice, and the blocks of all the
// meters are gated together. The one difference from one pass is the weighting filter, which
// starts at rest in each piece: the first few milliseconds of a piece's first block are
// filtered as if silence came before them (the filter's high-pass settles within about 20 ms).
// The pieces depend on the sound alone, never on the number of threads.
constexpr size_t StepsPerPiece = 20;
constexpr size_t StepsBeforeBlockEnd = 3;

struct LoudnessPieces {
    size_t frames = 0;      // of the sound and the silence after it
    size_t step = 0;        // frames
    size_t pieceFrames = 0; // P
    size_t count = 0;

    explicit LoudnessPieces(const Signal& signal)
        : frames(signal.frames() + size_t(signal.rate) * TrailingSilenceMs / 1000),
          step((size_t(signal.rate) + 5) / 10), pieceFrames(StepsPerPiece * step)
    {
        const size_t lead = StepsBeforeBlockEnd * step;
        count = frames > lead ? (frames - lead + pieceFrames - 1) / pieceFrames : 1;
    }
    size_t first(size_t piece) const { return piece * pieceFrames; }
    size_t end(size_t piece) const
    {
        return piece + 1 == count ? frames
                                  : std::min(frames, (piece + 1) * pieceFrames + StepsBeforeBlockEnd * step);
    }
};

Meter meterOfPiece(const Signal& signal, const LoudnessPieces& pieces, size_t piece)
{
    Meter meter = openMeter(signal, EBUR128_MODE_I);
    feed(meter.get(), signal, pieces.first(piece), pieces.end(piece));
    return meter;
}

double loudnessOf(const std::vector<Meter>& meters)
{
    std::vector<ebur128_state*> states;
    for (const Meter& meter : meters)
        states.push_back(meter.get());
    double lufs = 0;
    ebur128_loudness_global_multiple(states.data(), states.size(), &lufs);
    return lufs;
}

} // namespace

bool LevelMeasures::silent() const { return !std::isfinite(integratedLufs); }

double decibels(double magnitude)
{
    return magnitude > 0 ? 20 * std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

double magnitudeOf(double level) { return std::pow(10.0, level / 20); }

double integratedLoudnessInOnePass(const Signal& signal)
{
    std::vector<Meter> meter;
    meter.push_back(openMeter(signal, EBUR128_MODE_I));
    feed(meter[0].get(), signal, 0, LoudnessPieces(signal).frames);
    return loudnessOf(meter);
}

LevelMeasures measureLevels(const Signal& signal, double quietDb, int threads)
{
    LevelMeasures measures;
    measures.durationMs = signal.durationMs();

    // The sample peak first, below which the true peak's pieces need look for nothing. Then the
    // first tasks measure the loudness of one piece each (the longest tasks, so they are handed
    // out first), the next the quiet ends, the others the true peak of one piece each.
    const double samplePeak = samplePeakOf(signal);
    const LoudnessPieces loudness(signal);
    std::vector<Meter> meters(loudness.count);
    std::vector<double> piecePeaks(truePeakPieceCount(signal), 0.0);
    QuietEnds quiet;
    const int loudnessTasks = int(loudness.count);
    workers::runTasks(loudnessTasks + 1 + int(piecePeaks.size()),
                      threads > 0 ? threads : workers::defaultThreadCount(), [&](int task) {
                          if (task < loudnessTasks) {
                              meters[size_t(task)] = meterOfPiece(signal, loudness, size_t(task));
                          } else if (task == loudnessTasks) {
                              quiet = quietEnds(signal, quietDb);
                          } else {
                              const size_t piece = size_t(task - loudnessTasks - 1);
                              piecePeaks[piece] = truePeakOfPiece(signal, piece, samplePeak);
                          }
                      });
    measures.integratedLufs = loudnessOf(meters);
    measures.samplePeakDbfs = decibels(samplePeak);
    measures.leadingQuietMs = 1000.0 * double(quiet.leading) / signal.rate;
    measures.trailingQuietMs = 1000.0 * double(quiet.trailing) / signal.rate;
    double truePeak = samplePeak;
    for (const double peak : piecePeaks)
        truePeak = std::max(truePeak, peak);
    measures.truePeakDbtp = decibels(truePeak);
    return measures;
}

} // namespace kalvitone::mastering
