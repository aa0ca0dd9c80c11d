// Speed of the synthesis engine: the default sound, each stage alone on the longest buffer
// (441,000 samples: 10 s at 44100 per second), and the two heaviest sounds W1 and W2 that the
// golden renders also pin down. Run a Release or RelWithDebInfo build:
//   kalvitone_bench [--benchmark_filter=...]

#include "engine/Effects.h"
#include "engine/LevelCurve.h"
#include "engine/Oscillator.h"
#include "engine/WaveImage.h"
#include "engine/WorkerPool.h"
#include "model/Random.h"
#include "program/RenderSound.h"
#include "tests/support/HeavySounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kalvitone {
namespace {

// The expanded waveform the stage benchmarks read, that of the W1 settings.
ExpandedWave wave {};

// A whole render as the program makes it when the user presses Play: renderSound with the
// engine's do-nothing delivery services, so every iteration stops playback, renders the buffer,
// builds the image (in whatever storage the engine reuses from the render before) and hands it
// to the sound service, which returns at once. The benchmark's argument is the number of
// threads the render may use; the times are wall-clock times, as the user waits them.
void renderWholeSound(benchmark::State& state, const std::function<void(SoundParameters&)>& setUp)
{
    setUp(soundParameters);
    setRenderThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        randomState = RandomStartState;
        renderSound(RenderMode::Play);
        benchmark::DoNotOptimize(lastImage.get());
    }
    releaseLastImage();
    setRenderThreads(workers::defaultThreadCount());
}

void BM_DefaultSound(benchmark::State& state)
{
    renderWholeSound(state, [](SoundParameters& p) { p.resetToDefaults(); });
}
BENCHMARK(BM_DefaultSound)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HeavySoundW1(benchmark::State& state) { renderWholeSound(state, testing::makeHeavySoundW1); }
BENCHMARK(BM_HeavySoundW1)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HeavySoundW2(benchmark::State& state) { renderWholeSound(state, testing::makeHeavySoundW2); }
BENCHMARK(BM_HeavySoundW2)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// Where threads start to pay: renderSamples of a sound of range(0) samples at 44100 per second
// on one thread and on range(1) threads whatever its work, for the default sound (the least
// work per sample) and for W1's settings (the most).
void renderOfLength(benchmark::State& state, const std::function<void(SoundParameters&)>& setUp)
{
    SoundParameters sound;
    setUp(sound);
    sound.sampleRateIndex = 2;
    sound.durationMs = static_cast<int32_t>(state.range(0) * 1000 / 44100);
    RenderContext context;
    context.threads = static_cast<int>(state.range(1));
    context.minimumThreadedWork = 0;
    for (auto _ : state) {
        context.randomState = RandomStartState;
        context.sampleStorage = renderSamples(sound, context);
        benchmark::DoNotOptimize(context.sampleStorage.data());
    }
}
void lengthsAndThreads(benchmark::internal::Benchmark* b)
{
    for (const int64_t samples : { 2048, 4096, 8192, 16384, 32768, 65536, 131072 })
        for (const int64_t threads : { 1, 8 })
            b->Args({ samples, threads });
}
void BM_LengthDefault(benchmark::State& state)
{
    renderOfLength(state, [](SoundParameters& p) { p.resetToDefaults(); });
}
BENCHMARK(BM_LengthDefault)->Apply(lengthsAndThreads)->UseRealTime()->Unit(benchmark::kMicrosecond);
void BM_LengthW1(benchmark::State& state) { renderOfLength(state, testing::makeHeavySoundW1); }
BENCHMARK(BM_LengthW1)->Apply(lengthsAndThreads)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The W1 settings (10 s at 44100, 16-bit stereo at 45 degrees, every stage at its heaviest) and
// a buffer holding its fundamental, as the stages after the tones see it.
SampleBuffer longestBuffer()
{
    testing::makeHeavySoundW1(soundParameters);
    soundParameters.fmOn = 0;
    expandWaveTable(soundParameters.waveTable, wave);
    SampleBuffer buffer(static_cast<size_t>(sampleCount(soundParameters)), 0);
    addTone(buffer, soundParameters, wave, sampleRate(soundParameters), MaxLevel);
    return buffer;
}

// Runs `stage` on a fresh copy of the longest buffer per iteration; the copy is not timed.
// `settings`, if given, changes the W1 settings before the first iteration.
void runStage(benchmark::State& state, const std::function<void(SampleBuffer&)>& stage,
              const std::function<void(SoundParameters&)>& settings = {})
{
    const SampleBuffer input = longestBuffer();
    if (settings)
        settings(soundParameters);
    SampleBuffer buffer;
    for (auto _ : state) {
        state.PauseTiming();
        buffer = input;
        randomState = RandomStartState;
        state.ResumeTiming();
        stage(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

void BM_Stage_Tone(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) {
        addTone(b, soundParameters, wave, sampleRate(soundParameters), MaxLevel);
    });
}
void BM_Stage_ModulatedTone(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) {
        addModulatedTone(b, soundParameters, wave, sampleRate(soundParameters), MaxLevel);
    });
}
void BM_Stage_ModulatedToneW2(benchmark::State& state)
{
    runStage(
        state,
        [](SampleBuffer& b) {
            addModulatedTone(b, soundParameters, wave, harmonicPeriod(19, sampleRate(soundParameters)),
                             MaxLevel);
        },
        testing::makeHeavySoundW2);
}
// All nine tones of W1 and W2 together, as the pipeline makes them.
void BM_Stage_TonesW1(benchmark::State& state)
{
    runStage(
        state, [](SampleBuffer& b) { synthesizeTones(b, soundParameters, wave); }, testing::makeHeavySoundW1);
}
void BM_Stage_TonesW2(benchmark::State& state)
{
    runStage(
        state, [](SampleBuffer& b) { synthesizeTones(b, soundParameters, wave); }, testing::makeHeavySoundW2);
}
// The FM advance sequence alone (Log and Auto on), which every modulated tone shares.
void BM_Stage_FmAdvances(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) {
        const int32_t n = static_cast<int32_t>(b.size());
        FrequencyModulation fm = FrequencyModulation::fromSettings(soundParameters);
        std::vector<int64_t> advances(4096);
        for (int32_t first = 0; first < n; first += 4096) {
            const int32_t count = std::min(4096, n - first);
            fm.advances(first, count, n, advances.data());
            benchmark::DoNotOptimize(advances.data());
        }
    });
}
void BM_Stage_Noise(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) { applyNoise(b, soundParameters, randomState); });
}
void BM_Stage_Envelope(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) { applyEnvelope(b, soundParameters); });
}
void BM_Stage_Echo(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) { applyEcho(b, soundParameters); });
}
void BM_Stage_OutputFilter(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) { smoothSamples(b, soundParameters.outputFilter); });
}
void BM_Stage_Distortion(benchmark::State& state) { runStage(state, applyDistortion); }
void BM_Stage_Normalize(benchmark::State& state) { runStage(state, normalizePeak); }
void BM_Stage_Volume(benchmark::State& state)
{
    runStage(state,
             [](SampleBuffer& b) { applyVolume(b, soundParameters.volume, soundParameters.boostOn != 0); });
}
void BM_Stage_Fade(benchmark::State& state) { runStage(state, fadeEdges); }
void BM_Stage_WaveImage(benchmark::State& state)
{
    runStage(state, [](SampleBuffer& b) { benchmark::DoNotOptimize(buildWaveImage(b, soundParameters)); });
}

BENCHMARK(BM_Stage_Tone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_ModulatedTone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_ModulatedToneW2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_TonesW1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_TonesW2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_FmAdvances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Noise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Envelope)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Echo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_OutputFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Distortion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Normalize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Volume)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Fade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_WaveImage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kalvitone

BENCHMARK_MAIN();
