#include "mastering/TruePeak.h"

#include "engine/WorkerPool.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace kalvitone::mastering {

namespace {

constexpr size_t PieceFrames = 32768;
// The frames filtered on each side of a piece: far more than the half length of the
// oversampling filter (a few hundred frames), so the piece's own values do not see its edges.
constexpr size_t MarginFrames = 2048;

// The largest oversampled magnitude of frames first .. first + count - 1.
double peakOfPiece(const Signal& signal, size_t first, size_t count, int32_t factor)
{
    const size_t c = size_t(signal.channels);
    const size_t from = first - std::min(first, MarginFrames);
    const size_t to = std::min(signal.frames(), first + count + MarginFrames);
    const size_t inFrames = to - from;
    std::vector<float> in(signal.samples.begin() + std::ptrdiff_t(from * c),
                          signal.samples.begin() + std::ptrdiff_t(to * c));
    std::vector<float> out(inFrames * size_t(factor) * c);

    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    quality.passband_end = TruePeakPassband;
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    size_t done = 0;
    if (soxr_oneshot(double(signal.rate), double(signal.rate) * factor, unsigned(c), in.data(), inFrames,
                     nullptr, out.data(), inFrames * size_t(factor), &done, &io, &quality, &runtime))
        throw std::bad_alloc(); // the resampler fails only for want of memory here

    // The piece's own frames, without the margins: output frame j lies at input frame j / factor.
    const size_t begin = (first - from) * size_t(factor) * c;
    const size_t end = std::min(done, (first + count - from) * size_t(factor)) * c;
    float peak = 0;
    for (size_t i = begin; i < end; ++i)
        peak = std::max(peak, std::fabs(out[i]));
    return peak;
}

} // namespace

int32_t truePeakFactor(int32_t rate) { return std::max<int32_t>(1, (TruePeakRate + rate - 1) / rate); }

size_t truePeakPieceCount(const Signal& signal)
{
    return truePeakFactor(signal.rate) == 1 ? 0 : (signal.frames() + PieceFrames - 1) / PieceFrames;
}

double truePeakOfPiece(const Signal& signal, size_t piece)
{
    const size_t first = piece * PieceFrames;
    return peakOfPiece(signal, first, std::min(PieceFrames, signal.frames() - first),
                       truePeakFactor(signal.rate));
}

double truePeakOf(const Signal& signal, int threads)
{
    double peak = 0;
    for (const double x : signal.samples)
        peak = std::max(peak, std::fabs(x));
    std::vector<double> peaks(truePeakPieceCount(signal), 0.0);
    workers::runTasks(int(peaks.size()), threads > 0 ? threads : workers::defaultThreadCount(),
                      [&](int piece) { peaks[size_t(piece)] = truePeakOfPiece(signal, size_t(piece)); });
    for (const double p : peaks)
        peak = std::max(peak, p);
    return peak;
}

} // namespace kalvitone::mastering
