#include "mastering/Trim.h"

#include "engine/Effects.h"

#include <algorithm>
#include <cmath>

namespace kalvitone::mastering {

namespace {

bool loudFrame(const Signal& signal, size_t frame, double amplitude)
{
    const size_t c = size_t(signal.channels);
    for (size_t i = frame * c; i < (frame + 1) * c; ++i)
        if (std::fabs(signal.samples[i]) >= amplitude)
            return true;
    return false;
}

// The engine's fade gain for the frame k frames from one end, as a factor.
double fadeFactor(size_t k) { return fadeLevel(int64_t(k)) / 32768.0; }

} // namespace

QuietEnds quietEnds(const Signal& signal, double thresholdDb)
{
    const double amplitude = std::pow(10.0, thresholdDb / 20);
    const size_t n = signal.frames();
    size_t first = 0;
    while (first < n && !loudFrame(signal, first, amplitude))
        ++first;
    if (first == n)
        return {n, 0};
    size_t last = n - 1;
    while (!loudFrame(signal, last, amplitude))
        --last;
    return {first, n - 1 - last};
}

void trimQuietEnds(Signal& signal, double thresholdDb)
{
    const QuietEnds ends = quietEnds(signal, thresholdDb);
    const size_t c = size_t(signal.channels);
    const size_t n = signal.frames() - ends.leading - ends.trailing;
    signal.samples.erase(signal.samples.end() - std::ptrdiff_t(ends.trailing * c), signal.samples.end());
    signal.samples.erase(signal.samples.begin(), signal.samples.begin() + std::ptrdiff_t(ends.leading * c));

    // As the engine's fadeSpan does it: the nearer end's gain, then the farther end's where the
    // two ramps overlap (a sound shorter than two fades).
    const size_t fade = size_t(FadeLength);
    const auto scaleFrame = [&](size_t m) {
        const size_t nearer = std::min(m, n - 1 - m), farther = std::max(m, n - 1 - m);
        const double gain = fadeFactor(nearer) * (farther < fade ? fadeFactor(farther) : 1.0);
        for (size_t i = m * c; i < (m + 1) * c; ++i)
            signal.samples[i] *= gain;
    };
    const size_t headEnd = std::min(n, fade);
    for (size_t m = 0; m < headEnd; ++m)
        scaleFrame(m);
    for (size_t m = std::max(headEnd, n > fade ? n - fade : 0); m < n; ++m)
        scaleFrame(m);
}

} // namespace kalvitone::mastering
