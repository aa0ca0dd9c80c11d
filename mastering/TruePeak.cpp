#include "mastering/TruePeak.h"

#include "engine/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace kalvitone::mastering {

namespace {

constexpr size_t PieceFrames = 32768;
constexpr int HalfTaps = TruePeakTaps / 2;
// The stretches a piece is passed over or worked out in, in frames.
constexpr size_t Stretch = 64;
// The largest factor: 192000 / 8000 (the lowest rate the mastering takes) rounded up.
constexpr int32_t MaxFactor = 24;
// The Kaiser window's shape: side lobes near -60 dB, the image of the band folded back no
// higher than that.
constexpr double KaiserBeta = 6.0;

// The zeroth-order modified Bessel function of the first kind, by its series.
double besselI0(double x)
{
    double sum = 1, term = 1;
    for (int k = 1; term > 1e-17 * sum; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The interpolator's weight of the frame `offset` frames from the value's position.
double weight(double offset)
{
    const double edge = offset / HalfTaps;
    if (std::fabs(edge) >= 1)
        return 0;
    const double sinc = offset == 0 ? 1 : std::sin(std::numbers::pi * offset) / (std::numbers::pi * offset);
    return sinc * besselI0(KaiserBeta * std::sqrt(1 - edge * edge)) / besselI0(KaiserBeta);
}

// The weights of a factor's phases 1 .. factor - 1 (phase p lies p / factor after a frame m):
// weights[p][k] is the weight of frame m - HalfTaps + 1 + k. `gain` is the largest sum of a
// phase's magnitudes: no value exceeds the largest magnitude of its frames times it.
struct Phases {
    std::vector<std::array<float, TruePeakTaps>> weights;
    float gain = 1;
};

const Phases& phasesOf(int32_t factor)
{
    static std::array<Phases, MaxFactor + 1> phases;
    static std::array<std::once_flag, MaxFactor + 1> made;
    std::call_once(made[size_t(factor)], [factor] {
        Phases& p = phases[size_t(factor)];
        p.weights.resize(size_t(factor));
        double gain = 1;
        for (int32_t phase = 1; phase < factor; ++phase) {
            double sum = 0;
            for (int k = 0; k < TruePeakTaps; ++k) {
                const double w = weight(double(phase) / factor + HalfTaps - 1 - k);
                p.weights[size_t(phase)][size_t(k)] = float(w);
                sum += std::fabs(double(float(w)));
            }
            gain = std::max(gain, sum);
        }
        p.gain = float(gain * (1 + 1e-5)); // above the sums' own rounding
    });
    return phases[size_t(factor)];
}

// The largest magnitude between the frames first .. first + count - 1 of one channel and the
// frame after each (the values after the last frame of the signal reach into its silence), as
// far as it is above `floor`.
double peakOfChannel(const Signal& signal, int32_t channel, size_t first, size_t count, const Phases& phases,
                     float floor)
{
    const size_t c = size_t(signal.channels);
    const size_t frames = signal.frames();
    // The frames the values read, HalfTaps - 1 before and HalfTaps after, silence beyond the
    // ends, and a stretch of room at the end so that every stretch reads whole.
    const size_t padded = count + TruePeakTaps + Stretch;
    std::vector<float> x(padded, 0.0f);
    for (size_t i = 0; i < count + TruePeakTaps; ++i) {
        const ptrdiff_t frame = ptrdiff_t(first + i) - (HalfTaps - 1);
        if (frame >= 0 && size_t(frame) < frames)
            x[i] = float(signal.samples[size_t(frame) * c + size_t(channel)]);
    }
    float peak = 0;
    for (size_t i = 0; i < count + TruePeakTaps; ++i)
        peak = std::max(peak, std::fabs(x[i]));
    float bound = std::max(peak, floor);

    const int32_t factor = int32_t(phases.weights.size());
    for (size_t start = 0; start < count; start += Stretch) {
        const size_t n = std::min(Stretch, count - start);
        float loudest = 0;
        for (size_t i = start; i < start + n + TruePeakTaps; ++i)
            loudest = std::max(loudest, std::fabs(x[i]));
        if (loudest * phases.gain <= bound)
            continue;
        for (int32_t phase = 1; phase < factor; ++phase) {
            const std::array<float, TruePeakTaps>& w = phases.weights[size_t(phase)];
            for (size_t m = start; m < start + n; m += 8) {
                float sum[8] = {};
                for (int k = 0; k < TruePeakTaps; ++k)
                    for (int j = 0; j < 8; ++j)
                        sum[j] += w[size_t(k)] * x[m + size_t(j) + size_t(k)];
                for (size_t j = 0; j < 8 && m + j < start + n; ++j)
                    peak = std::max(peak, std::fabs(sum[j]));
            }
        }
        bound = std::max(peak, floor);
    }
    return peak;
}

} // namespace

int32_t truePeakFactor(int32_t rate)
{
    return std::clamp<int32_t>((TruePeakRate + rate - 1) / rate, 1, MaxFactor);
}

double interpolatedValue(const Signal& signal, int32_t channel, double position)
{
    // The weights of the last fraction asked for, which a caller going along one phase reuses.
    thread_local double fraction = -1;
    thread_local std::array<double, TruePeakTaps> weights;
    const double frame = std::floor(position);
    if (position - frame != fraction) {
        fraction = position - frame;
        for (int k = 0; k < TruePeakTaps; ++k)
            weights[size_t(k)] = weight(fraction + HalfTaps - 1 - k);
    }
    double value = 0;
    for (int k = 0; k < TruePeakTaps; ++k) {
        const ptrdiff_t at = ptrdiff_t(frame) - HalfTaps + 1 + k;
        if (at >= 0 && size_t(at) < signal.frames())
            value +=
                weights[size_t(k)] * signal.samples[size_t(at) * size_t(signal.channels) + size_t(channel)];
    }
    return value;
}

size_t truePeakPieceCount(const Signal& signal)
{
    return truePeakFactor(signal.rate) == 1 ? 0 : (signal.frames() + PieceFrames - 1) / PieceFrames;
}

double truePeakOfPiece(const Signal& signal, size_t piece, double floor)
{
    const Phases& phases = phasesOf(truePeakFactor(signal.rate));
    // In single precision as the values are, rounded down, so that no value above the floor
    // is passed over.
    float below = float(floor);
    if (double(below) > floor)
        below = std::nextafter(below, 0.0f);
    const size_t first = piece * PieceFrames;
    const size_t count = std::min(PieceFrames, signal.frames() - first);
    // A piece whose frames, and those its values read, are all too quiet to reach the floor
    // holds no value above it: passed over without building its channels.
    const size_t c = size_t(signal.channels);
    const size_t from = first >= size_t(HalfTaps - 1) ? first - size_t(HalfTaps - 1) : 0;
    const size_t to = std::min(signal.frames(), first + count + size_t(HalfTaps));
    if (float(largestMagnitude(signal.samples.data() + from * c, (to - from) * c)) * phases.gain <= below)
        return 0;
    double peak = 0;
    for (int32_t channel = 0; channel < signal.channels; ++channel)
        peak = std::max(peak, peakOfChannel(signal, channel, first, count, phases, below));
    return peak;
}

double truePeakOf(const Signal& signal, int threads)
{
    double peak = samplePeakOf(signal);
    std::vector<double> peaks(truePeakPieceCount(signal), 0.0);
    workers::runTasks(
        int(peaks.size()), threads > 0 ? threads : workers::defaultThreadCount(),
        [&](int piece) { peaks[size_t(piece)] = truePeakOfPiece(signal, size_t(piece), peak); });
    for (const double p : peaks)
        peak = std::max(peak, p);
    return peak;
}

} // namespace kalvitone::mastering
