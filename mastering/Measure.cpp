#include "mastering/Measure.h"

#include "engine/WorkerPool.h"
#include "mastering/TruePeak.h"

#include <ebur128.h>

#include <algorithm>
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

double integratedLoudness(const Signal& signal)
{
    Meter meter = openMeter(signal, EBUR128_MODE_I);
    addFrames(meter.get(), signal.samples.data(), signal.frames());
    const size_t silentFrames = size_t(signal.rate) * TrailingSilenceMs / 1000;
    const std::vector<double> silence(silentFrames * size_t(signal.channels), 0.0);
    addFrames(meter.get(), silence.data(), silentFrames);
    double lufs = 0;
    ebur128_loudness_global(meter.get(), &lufs);
    return lufs;
}

} // namespace

bool LevelMeasures::silent() const { return !std::isfinite(integratedLufs); }

double decibels(double magnitude)
{
    return magnitude > 0 ? 20 * std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

double magnitudeOf(double level) { return std::pow(10.0, level / 20); }

LevelMeasures measureLevels(const Signal& signal, double quietDb, int threads)
{
    LevelMeasures measures;
    measures.durationMs = signal.durationMs();

    // Task 0 measures the loudness in one pass, task 1 the sample peak and the quiet ends, the
    // others the true peak of one piece each.
    std::vector<double> piecePeaks(truePeakPieceCount(signal), 0.0);
    double lufs = 0;
    double samplePeak = 0;
    QuietEnds quiet;
    workers::runTasks(int(piecePeaks.size() + 2), threads > 0 ? threads : workers::defaultThreadCount(),
                      [&](int task) {
                          if (task == 0) {
                              lufs = integratedLoudness(signal);
                          } else if (task == 1) {
                              for (const double x : signal.samples)
                                  samplePeak = std::max(samplePeak, std::fabs(x));
                              quiet = quietEnds(signal, quietDb);
                          } else {
                              piecePeaks[size_t(task - 2)] = truePeakOfPiece(signal, size_t(task - 2));
                          }
                      });
    measures.integratedLufs = lufs;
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
