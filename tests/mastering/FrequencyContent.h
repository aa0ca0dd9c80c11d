#pragma once
// The magnitude spectrum of the first channel of a signal, for the tests that look at frequencies: a
// Kaiser window (beta 14, side lobes about 130 dB down) over `frames` frames after `skipFrames`,
// zeros after them up to `size` (a power of two; the finer bins make the level of a component
// between bins come out right), a radix-2 transform, and the magnitude of each bin from 0 to
// half the rate.

#include "mastering/Signal.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace kalvitone::mastering::testing {

struct Spectrum {
    double binHz = 0;
    std::vector<double> magnitude; // bins 0 .. N / 2

    // The bin of the largest magnitude, refined between its neighbours by a parabola through
    // their logarithms, in Hz.
    double peakHz() const
    {
        size_t best = 1;
        for (size_t i = 1; i + 1 < magnitude.size(); ++i)
            if (magnitude[i] > magnitude[best])
                best = i;
        const double a = std::log(magnitude[best - 1]), b = std::log(magnitude[best]),
                     c = std::log(magnitude[best + 1]);
        return (double(best) + 0.5 * (a - c) / (a - 2 * b + c)) * binHz;
    }
    double peak() const
    {
        double best = 0;
        for (const double m : magnitude)
            best = std::max(best, m);
        return best;
    }
};

inline double besselI0(double x)
{
    double sum = 1, term = 1;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

inline Spectrum spectrumOf(const Signal& signal, size_t frames, size_t skipFrames, size_t size)
{
    using Complex = std::complex<double>;
    const size_t n = size;
    std::vector<Complex> x(n);
    constexpr double beta = 14;
    for (size_t i = 0; i < frames; ++i) {
        const double r = 2.0 * double(i) / double(frames - 1) - 1;
        const double w = besselI0(beta * std::sqrt(1 - r * r)) / besselI0(beta);
        x[i] = w * signal.samples[(skipFrames + i) * size_t(signal.channels)];
    }
    // Iterative radix-2 transform (n a power of two).
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const Complex step = std::polar(1.0, -2 * std::numbers::pi / double(length));
        for (size_t start = 0; start < n; start += length) {
            Complex w = 1;
            for (size_t k = 0; k < length / 2; ++k, w *= step) {
                const Complex u = x[start + k], v = x[start + k + length / 2] * w;
                x[start + k] = u + v;
                x[start + k + length / 2] = u - v;
            }
        }
    }
    Spectrum spectrum;
    spectrum.binHz = double(signal.rate) / double(n);
    spectrum.magnitude.resize(n / 2 + 1);
    for (size_t i = 0; i <= n / 2; ++i)
        spectrum.magnitude[i] = std::abs(x[i]);
    return spectrum;
}

} // namespace kalvitone::mastering::testing
