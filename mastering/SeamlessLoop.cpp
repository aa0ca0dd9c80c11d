#include "mastering/SeamlessLoop.h"

#include "engine/Effects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kalvitone::mastering {

namespace {

// Each end left out: more than the engine's fade (FadeLength samples, 2.9 ms at 11025 Hz, its
// lowest rate) together with the delay of one channel in a stereo sound (under 1 ms), and a
// resampled sound keeps the fade's duration.
constexpr double EndMarginMs = 4;
constexpr double CrossfadeMs = 50;
constexpr double EndSearchMs = 100; // long enough for several periods of an 80 Hz tone
constexpr double JoinWindowMs = 10; // each side of the join, for its level
// Ends whose match is this close to the best one are taken as equally good matches.
constexpr double MatchingTolerance = 0.05;

size_t framesOf(double ms, int32_t rate) { return size_t(std::ceil(ms * rate / 1000)); }

// The sums of squares of the frames before each frame: energy(a, b) is that of frames a..b-1.
struct FrameEnergy {
    std::vector<double> before;

    explicit FrameEnergy(const Signal& signal) : before(signal.frames() + 1, 0.0)
    {
        const size_t c = size_t(signal.channels);
        for (size_t f = 0; f < signal.frames(); ++f) {
            double sum = 0;
            for (size_t i = f * c; i < (f + 1) * c; ++i)
                sum += signal.samples[i] * signal.samples[i];
            before[f + 1] = before[f] + sum;
        }
    }

    double energy(size_t first, size_t end) const { return std::max(0.0, before[end] - before[first]); }
};

double correlation(const Signal& signal, size_t a, size_t b, size_t frames, const FrameEnergy& energy)
{
    const size_t c = size_t(signal.channels);
    const double* x = signal.samples.data() + a * c;
    const double* y = signal.samples.data() + b * c;
    double sum = 0;
    for (size_t i = 0; i < frames * c; ++i)
        sum += x[i] * y[i];
    const double norm = std::sqrt(energy.energy(a, a + frames) * energy.energy(b, b + frames));
    return norm > 0 ? sum / norm : 0;
}

// How far, in dB, the mean power of frames first..end-1 lies from `usual`; infinity for a
// silent stretch of a sound that is not silent.
double levelDistance(const FrameEnergy& energy, size_t first, size_t end, double usual)
{
    const double power = energy.energy(first, end) / double(end - first);
    if (usual <= 0)
        return 0;
    if (power <= 0)
        return std::numeric_limits<double>::infinity();
    return std::fabs(10 * std::log10(power / usual));
}

} // namespace

SeamlessLoopResult makeSeamlessLoop(Signal& signal)
{
    SeamlessLoopResult result;
    if (signal.rate <= 0 || signal.durationMs() < MinimumLoopMs)
        return result;
    const size_t n = signal.frames();
    const size_t margin = std::max(size_t(FadeLength), framesOf(EndMarginMs, signal.rate));
    const size_t start = margin;
    const size_t usable = n - 2 * margin;
    const size_t crossfade = std::min(framesOf(CrossfadeMs, signal.rate), usable / 4);
    const size_t lastEnd = n - margin - crossfade;
    const size_t searched = framesOf(EndSearchMs, signal.rate);
    const size_t firstEnd = std::max(start + 2 * crossfade, lastEnd > searched ? lastEnd - searched : 0);
    if (crossfade == 0 || firstEnd > lastEnd)
        return result;

    const FrameEnergy energy(signal);
    const double usual = energy.energy(start, n - margin) / double(n - margin - start);
    const size_t halfWindow = std::min(framesOf(JoinWindowMs, signal.rate), crossfade);

    std::vector<double> matching(lastEnd - firstEnd + 1);
    double best = -1;
    for (size_t end = firstEnd; end <= lastEnd; ++end) {
        matching[end - firstEnd] = correlation(signal, start, end, crossfade, energy);
        best = std::max(best, matching[end - firstEnd]);
    }
    // From the latest end back, so that a tie keeps more of the sound.
    size_t chosen = lastEnd;
    double closest = std::numeric_limits<double>::infinity();
    for (size_t end = lastEnd + 1; end-- > firstEnd;) {
        if (matching[end - firstEnd] < best - MatchingTolerance)
            continue;
        const double distance = levelDistance(energy, end - halfWindow, end + halfWindow, usual);
        if (distance < closest) {
            closest = distance;
            chosen = end;
        }
    }

    const double rho = std::clamp(matching[chosen - firstEnd], 0.0, 1.0);
    const size_t c = size_t(signal.channels);
    std::vector<double> loop(signal.samples.begin() + std::ptrdiff_t(start * c),
                             signal.samples.begin() + std::ptrdiff_t(chosen * c));
    for (size_t i = 0; i < crossfade; ++i) {
        const double in = (double(i) + 0.5) / double(crossfade), out = 1 - in;
        const double gain = 1 / std::sqrt(in * in + out * out + 2 * in * out * rho);
        for (size_t k = 0; k < c; ++k)
            loop[i * c + k] = gain * (in * loop[i * c + k] + out * signal.samples[(chosen + i) * c + k]);
    }
    signal.samples = std::move(loop);

    result.changed = true;
    result.start = start;
    result.end = chosen;
    result.crossfade = crossfade;
    result.matching = matching[chosen - firstEnd];
    return result;
}

} // namespace kalvitone::mastering
