#include "design/SoundMeasures.h"

#include "engine/LevelCurve.h"
#include "engine/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kalvitone::design {

namespace {

constexpr double FrameMs = 5.0;
// What isAudible asks of a sound.
constexpr int32_t MinAudiblePeak = 300;
constexpr int32_t MinAudibleSwing = 100;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double share)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(share * double(v.size())))];
}

double decibels(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -200; }

double rmsOf(std::span<const double> v)
{
    double sum = 0;
    for (const double x : v)
        sum += x * x;
    return v.empty() ? 0 : std::sqrt(sum / double(v.size()));
}

// The sound averaged down by `factor` (a crude low-pass and decimation in one).
std::vector<double> decimate(std::span<const int32_t> samples, int32_t factor)
{
    std::vector<double> out(samples.size() / static_cast<size_t>(factor));
    for (size_t i = 0; i < out.size(); ++i) {
        double sum = 0;
        for (int32_t k = 0; k < factor; ++k)
            sum += samples[i * static_cast<size_t>(factor) + static_cast<size_t>(k)];
        out[i] = sum / factor;
    }
    return out;
}

// A peak of the correlation between lags: the top of the parabola through lag l and its
// neighbours.
struct Peak {
    double lag;
    double height;
};

Peak peakAt(const std::vector<double>& r, size_t l)
{
    if (l + 1 >= r.size())
        return {double(l), r[l]};
    const double a = r[l - 1], b = r[l], c = r[l + 1];
    const double curve = a - 2 * b + c;
    if (curve >= 0)
        return {double(l), b};
    const double offset = 0.5 * (a - c) / curve;
    return {double(l) + offset, b - 0.25 * (a - c) * offset};
}

// Period and clarity of the frame of `width` samples at `start` (lags 2..maxLag).
PitchFrame pitchOfFrame(const std::vector<double>& x, size_t start, size_t width, size_t maxLag, double rate)
{
    PitchFrame frame;
    // Without its mean, so that an offset does not read as a correlation at every lag.
    double mean = 0;
    for (size_t i = start; i < start + width + maxLag; ++i)
        mean += x[i];
    mean /= double(width + maxLag);
    std::vector<double> r(maxLag + 1, 0.0);
    for (size_t lag = 1; lag <= maxLag; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = start; i < start + width; ++i) {
            const double a = x[i] - mean, b = x[i + lag] - mean;
            xy += a * b;
            xx += a * a;
            yy += b * b;
        }
        r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    }
    size_t lag = 1;
    while (lag <= maxLag && r[lag] > 0)
        ++lag;
    size_t best = 0;
    for (; lag <= maxLag; ++lag) {
        if (best == 0 || r[lag] > r[best])
            best = lag;
    }
    if (best == 0)
        return frame;
    // The shortest lag whose peak comes close to the best one is the period (not a multiple of
    // it). Peaks are compared at their height between lags, so that a period that falls
    // between two lags is not passed over.
    const Peak top = peakAt(r, best);
    Peak chosen = top;
    for (size_t l = 2; l < best; ++l) {
        if (r[l] >= r[l - 1] && r[l] >= r[l + 1]) {
            const Peak candidate = peakAt(r, l);
            if (candidate.height >= 0.8 * top.height) {
                chosen = candidate;
                break;
            }
        }
    }
    frame.clarity = std::clamp(chosen.height, 0.0, 1.0);
    const double period = chosen.lag;
    frame.hz = rate / period;
    return frame;
}

// The sum over the samples of the square of each one less the mean of its window (50 ms
// centred on it, cut short at the ends; the mean truncated toward zero), in exact integers; the
// sum stops growing once it reaches `enough`. At most 441000 * 65504^2, below 2^61.
int64_t swingSquares(std::span<const int32_t> samples, int32_t rate, int64_t enough)
{
    const size_t n = samples.size();
    const size_t half = static_cast<size_t>(std::max(1, rate / 40));
    int64_t window = 0; // the sum of samples[from, to)
    size_t from = 0, to = 0;
    int64_t sum = 0;
    for (size_t i = 0; i < n && sum < enough; ++i) {
        for (; to < std::min(n, i + half + 1); ++to)
            window += samples[to];
        for (; from + half < i; ++from)
            window -= samples[from];
        const int64_t d = samples[i] - window / int64_t(to - from);
        sum += d * d;
    }
    return sum;
}

} // namespace

double swingRms(std::span<const int32_t> samples, int32_t rate)
{
    return samples.empty()
               ? 0
               : std::sqrt(double(swingSquares(samples, rate, INT64_MAX) / int64_t(samples.size())));
}

bool isAudible(std::span<const int32_t> samples, int32_t rate)
{
    int32_t peak = 0;
    for (const int32_t v : samples)
        peak = std::max(peak, std::abs(v));
    if (peak < MinAudiblePeak)
        return false;
    // swingRms is the root of the truncated mean of the squares, so it reaches MinAudibleSwing
    // exactly when the sum of the squares reaches MinAudibleSwing^2 per sample.
    const int64_t enough = int64_t(MinAudibleSwing) * MinAudibleSwing * int64_t(samples.size());
    return swingSquares(samples, rate, enough) >= enough;
}

std::vector<int32_t> renderForMeasuring(const SoundParameters& params)
{
    RenderContext context; // a fresh context: the noise from its start state
    return renderSamples(params, context);
}

SoundMeasures measureSound(const SoundParameters& params)
{
    return measureSamples(renderForMeasuring(params), sampleRate(params));
}

SoundMeasures measureSamples(std::span<const int32_t> samples, int32_t rate)
{
    SoundMeasures m;
    const double msPerSample = 1000.0 / rate;
    m.lengthMs = double(samples.size()) * msPerSample;
    for (const int32_t v : samples)
        m.peak = std::max(m.peak, std::abs(v));
    if (m.peak == 0)
        return m;

    // Active part: between the first and the last sample at a tenth of the peak.
    const int32_t threshold = m.peak / 10;
    size_t first = 0, last = 0;
    bool found = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) >= threshold) {
            if (!found)
                first = i;
            last = i;
            found = true;
        }
    }
    m.activeStartMs = double(first) * msPerSample;
    m.activeMs = double(last - first + 1) * msPerSample;

    m.acRms = swingRms(samples, rate);
    m.audible = isAudible(samples, rate);

    // Loudness in 5 ms frames over the active part.
    const size_t frameLength = std::max<size_t>(1, static_cast<size_t>(rate * FrameMs / 1000));
    std::vector<double> frames;
    for (size_t start = first; start <= last; start += frameLength) {
        double sum = 0;
        const size_t end = std::min(last + 1, start + frameLength);
        for (size_t i = start; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        frames.push_back(std::sqrt(sum / double(end - start)));
    }
    const size_t loudest =
        static_cast<size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin());
    m.loudestMs = (double(first) + (double(loudest) + 0.5) * double(frameLength)) * msPerSample;
    const double top = frames[loudest];
    const size_t fifth = std::max<size_t>(1, frames.size() / 5);
    m.headDb = decibels(rmsOf(std::span(frames).first(fifth)) / top);
    m.tailDb = decibels(rmsOf(std::span(frames).last(fifth)) / top);

    std::vector<double> changes;
    for (size_t k = 1; k < frames.size(); ++k) {
        if (frames[k] > 0 && frames[k - 1] > 0)
            changes.push_back(std::abs(decibels(frames[k] / frames[k - 1])));
    }
    m.flutterDb = median(changes);

    size_t crossings = 0;
    for (size_t i = first + 1; i <= last; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    m.crossingsPerSecond = double(crossings) / (m.activeMs / 1000.0);

    // Pitch: frames of about 35 ms at about 11 kHz, at most 24 of them over the active part,
    // kept where the sound is within 20 dB of its loudest frame.
    const int32_t factor = std::max(1, rate / 11025);
    const std::vector<double> low = decimate(samples, factor);
    // A high pitch is found again at about 22 kHz, where its period spans enough samples to be
    // told from two or three periods; only lags up to three of its periods are searched there.
    const int32_t fineFactor = std::max(1, rate / 22050);
    const std::vector<double> fine = decimate(samples, fineFactor);
    const double fineRate = double(rate) / fineFactor;
    const double lowRate = double(rate) / factor;
    const size_t width = static_cast<size_t>(lowRate * 0.035);
    const size_t maxLag = static_cast<size_t>(lowRate / 30);
    const size_t lowFirst = first / static_cast<size_t>(factor);
    const size_t lowLast = last / static_cast<size_t>(factor);
    if (lowLast > lowFirst + width + maxLag) {
        const size_t room = lowLast - lowFirst - width - maxLag;
        const size_t count = std::min<size_t>(24, room / (width / 4) + 1);
        for (size_t k = 0; k < count; ++k) {
            const size_t start = lowFirst + (count > 1 ? room * k / (count - 1) : 0);
            if (rmsOf(std::span(low).subspan(start, width)) < top * 0.1)
                continue;
            PitchFrame frame = pitchOfFrame(low, start, width, maxLag, lowRate);
            if (frame.hz >= 250 && fineFactor < factor) {
                const size_t fineStart = start * static_cast<size_t>(factor / fineFactor);
                const size_t fineLag = static_cast<size_t>(3.2 * fineRate / frame.hz) + 2;
                if (fineStart + 2 * width + fineLag < fine.size())
                    frame = pitchOfFrame(fine, fineStart, 2 * width, fineLag, fineRate);
            }
            frame.timeMs = (double(start) + double(width) / 2) * factor * msPerSample;
            m.pitch.push_back(frame);
        }
    }
    std::vector<double> clarities, pitches;
    for (const PitchFrame& f : m.pitch) {
        clarities.push_back(f.clarity);
        if (f.hz > 0 && f.clarity >= 0.5)
            pitches.push_back(f.hz);
    }
    m.clarity = median(clarities);
    if (!pitches.empty()) {
        const size_t quarter = std::max<size_t>(1, pitches.size() / 4);
        const size_t third = std::max<size_t>(1, pitches.size() / 3);
        m.earlyHz = median({pitches.begin(), pitches.begin() + static_cast<ptrdiff_t>(quarter)});
        m.lateHz = median({pitches.end() - static_cast<ptrdiff_t>(third), pitches.end()});
        m.lowHz = percentile(pitches, 0.1);
        m.highHz = percentile(pitches, 0.9);
        // Direction changes of more than 12 %, counted between turning points.
        double anchor = pitches.front();
        int direction = 0;
        for (const double hz : pitches) {
            const int d = hz > anchor * 1.12 ? 1 : hz < anchor / 1.12 ? -1 : 0;
            if (d != 0) {
                if (direction != 0 && d != direction)
                    ++m.pitchTurns;
                direction = d;
                anchor = hz;
            } else if ((direction > 0 && hz > anchor) || (direction < 0 && hz < anchor)) {
                anchor = hz;
            }
        }
    }
    return m;
}

} // namespace kalvitone::design
