#include "engine/RenderPipeline.h"

#include "engine/Effects.h"
#include "engine/Oscillator.h"
#include "engine/RangeStages.h"
#include "engine/VectorKernels.h"
#include "engine/WorkerPool.h"
#include "model/Random.h"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace kalvitone {

namespace {

// `storage` made `n` samples long, with its values left as they are (a longer storage is cut,
// a shorter one lengthened with zeros). Storage too small is freed first, never held beside
// the new block.
void fitStorage(SampleBuffer& storage, size_t n)
{
    if (storage.capacity() < n)
        SampleBuffer().swap(storage);
    storage.resize(n);
}

// The work of rendering `p` (n samples), in samples of the lightest sound: one plain tone and
// no stage switched on. The costs per sample are those measured on one thread on the
// development machine (docs/performance.md), in tenths of a nanosecond; only their ratios
// matter here.
int64_t renderWork(const SoundParameters& p, int32_t n)
{
    const auto passes = [](int32_t v) { return int64_t(std::clamp(v, 0, MaxSmoothingPasses)); };
    constexpr int64_t Lightest = 37; // one tone and the stages every render runs
    int64_t cost = Lightest + 10 * std::count_if(p.harmonicOn.begin(), p.harmonicOn.end(),
                                                 [](int32_t on) { return on != 0; });
    if (p.fmOn)
        cost += 5;
    if (p.noiseOn)
        cost += 5 + passes(p.noiseFilter) * 12 / 10;
    if (p.echoOn)
        cost += std::clamp(p.echoCount, 0, MaxEchoCount);
    if (p.outputFilterOn)
        cost += passes(p.outputFilter) * 9 / 10;
    if (p.distortionOn)
        cost += 13;
    return int64_t(n) * cost / Lightest;
}

// The ranges a threaded render of n samples is cut into: several per thread where the sound is
// long enough, so that a thread the system holds up (on a busy machine) delays only a small
// range while the others take the rest; at least one per thread.
int rangeCount(int32_t n, int threads)
{
    constexpr int RangesPerThread = 4;
    constexpr int32_t ShortestRange = 8192; // samples; shorter ranges cost more than they balance
    return std::clamp(n / ShortestRange, threads, threads * RangesPerThread);
}

// The stages of renderSamples in `parts` ranges of the sound on the worker threads, exactly as
// on one thread. The tones need the sums of the advances before each range (measured first);
// the noise and the envelope need nothing beyond their range; the echoes read the faded dry
// sound before their range, the output filter reads its passes' margins and the normalisation
// the peak of the whole sound: so each of those starts once the stages before it have ended in
// every range. The random draws stay in their order: each range jumps to the state its draws
// start from, and the context's state ends as the whole stage leaves it.
void renderInRanges(SampleBuffer& buffer, const SoundParameters& p, RenderContext& context, int parts)
{
    const size_t n = buffer.size();
    std::vector<size_t> bounds(static_cast<size_t>(parts) + 1);
    for (size_t k = 0; k < bounds.size(); ++k)
        bounds[k] = n * k / static_cast<size_t>(parts);
    const auto inRanges = [&](const std::function<void(size_t, size_t, int)>& stage) {
        workers::runTasks(parts, context.threadCount(), [&](int r) {
            stage(bounds[static_cast<size_t>(r)], bounds[static_cast<size_t>(r) + 1], r);
        });
    };
    std::vector<int64_t> peaks(static_cast<size_t>(parts), 0);
    const auto largestPeak = [&] { return *std::max_element(peaks.begin(), peaks.end()); };

    ToneRanges tones(p, context.expandedWave, std::vector<int32_t>(bounds.begin(), bounds.end()));
    // Without FM every advance is the base frequency: nothing to spread over the threads.
    if (p.fmOn) {
        inRanges([&](size_t, size_t, int r) { tones.measure(r); });
    } else {
        for (int r = 0; r < parts; ++r)
            tones.measure(r);
    }
    const bool tonesApart = tones.separable();
    if (!tonesApart)
        synthesizeTones(buffer, p, context.expandedWave);

    EchoRanges echo(p, n);
    const bool echoes = p.echoOn && echo.any();
    if (echoes)
        fitStorage(context.echoStorage, n);
    const uint32_t noiseStart = context.randomState;
    inRanges([&](size_t first, size_t last, int r) {
        if (tonesApart)
            tones.make(buffer, r);
        applyNoiseRange(buffer, p, noiseStart, first, last);
        applyEnvelopeRange(buffer, p, first, last);
        if (echoes)
            peaks[static_cast<size_t>(r)] = echo.copyDry(buffer, first, last, context.echoStorage.data());
    });
    context.randomState = stateAfterNoise(p, noiseStart, n);

    if (echoes) {
        if (echo.separable(largestPeak()))
            inRanges([&](size_t first, size_t last, int) {
                echo.add(buffer, context.echoStorage.data(), first, last);
            });
        else
            applyEcho(buffer, p);
    }

    std::optional<SmoothingRanges> smoothing;
    if (p.outputFilterOn)
        smoothing.emplace(buffer, p.outputFilter, bounds);
    inRanges([&](size_t first, size_t last, int r) {
        if (smoothing)
            smoothing->smooth(r);
        if (p.distortionOn)
            distortSpan(buffer.data() + first, last - first);
        peaks[static_cast<size_t>(r)] = kernels::peakMagnitude(buffer.data() + first, last - first);
    });

    const int64_t peak = largestPeak();
    inRanges([&](size_t first, size_t last, int) {
        if (peak != 0)
            divideSpanByPeak(buffer.data() + first, last - first, peak);
        scaleSpanByVolume(buffer.data() + first, last - first, p.volume, p.boostOn != 0);
    });
    fadeEdges(buffer);
}

} // namespace

SampleBuffer renderSamples(const SoundParameters& sound, RenderContext& context)
{
    const SoundParameters& p = sound;

    const int32_t n = sampleCount(p);
    const int threads = renderWork(p, n) >= context.minimumThreadedWork ? context.threadCount() : 1;
    const int parts = threads > 1 ? rangeCount(n, threads) : 1;
    SampleBuffer buffer = std::move(context.sampleStorage);
    fitStorage(buffer, static_cast<size_t>(n));
    expandWaveTable(p.waveTable, context.expandedWave);
    if (parts > 1) {
        // The tones set every sample: the storage's old values need not be cleared first.
        renderInRanges(buffer, p, context, parts);
        return buffer;
    }

    std::fill(buffer.begin(), buffer.end(), 0);
    synthesizeTones(buffer, p, context.expandedWave);

    applyNoise(buffer, p, context.randomState);
    applyEnvelope(buffer, p);
    if (p.echoOn)
        applyEcho(buffer, p);
    if (p.outputFilterOn)
        smoothSamples(buffer, p.outputFilter);
    if (p.distortionOn)
        applyDistortion(buffer);
    normalizePeak(buffer);
    applyVolume(buffer, p.volume, p.boostOn != 0);
    fadeEdges(buffer);
    return buffer;
}

WaveImage renderFreshImage(const SoundParameters& sound, RenderContext& context)
{
    context.randomState = RandomStartState;
    SampleBuffer buffer = renderSamples(sound, context);
    std::unique_ptr<WaveImage> image = buildWaveImage(buffer, sound);
    context.sampleStorage = std::move(buffer);
    if (!image)
        throw std::bad_alloc();
    return std::move(*image);
}

} // namespace kalvitone
