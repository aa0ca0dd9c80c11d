// What a level target costs beside the render: W1 rendered alone, then W1's image measured and
// brought to -18 LUFS as an export with --loudness does it (read the image, measure, choose and
// apply the gain, round to 16 bits; the levels of the result follow from the measure and the
// rounded samples, see mastering/Mastering.h), the measure alone and the reading of the image
// into samples. The level steps should add little to the render; docs/performance.md gives the
// figures (section Levels). The argument is the number of threads of the render and of the
// mastering steps' pieces; times are wall-clock.
//   kalvitone_mastering_bench [--benchmark_filter=...]

#include "engine/RenderPipeline.h"
#include "engine/WorkerPool.h"
#include "mastering/Mastering.h"
#include "tests/support/HeavySounds.h"

#include <benchmark/benchmark.h>

namespace kalvitone::mastering {
namespace {

WaveImage renderW1(int threads)
{
    SoundParameters sound;
    kalvitone::testing::makeHeavySoundW1(sound);
    RenderContext context;
    context.threads = threads;
    return renderFreshImage(sound, context);
}

void BM_W1Render(benchmark::State& state)
{
    SoundParameters sound;
    kalvitone::testing::makeHeavySoundW1(sound);
    RenderContext context;
    context.threads = int(state.range(0));
    for (auto _ : state) {
        WaveImage image = renderFreshImage(sound, context);
        benchmark::DoNotOptimize(image.bytes.data());
    }
}
BENCHMARK(BM_W1Render)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_W1Measure(benchmark::State& state)
{
    const Signal signal = signalOfImage(renderW1(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(measureLevels(signal, DefaultQuietDb, int(state.range(0))).integratedLufs);
}
BENCHMARK(BM_W1Measure)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_W1Samples(benchmark::State& state)
{
    const WaveImage image = renderW1(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(signalOfImage(image, int(state.range(0))).samples.data());
}
BENCHMARK(BM_W1Samples)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_W1LoudnessTarget(benchmark::State& state)
{
    const WaveImage image = renderW1(1);
    MasteringOptions options;
    options.levels.loudnessLufs = -18;
    options.threads = int(state.range(0));
    for (auto _ : state) {
        const MasteredSound mastered =
            masterSignal(signalOfImage(image, options.threads), options, SampleFormat::Signed16);
        benchmark::DoNotOptimize(mastered.signal.samples.data());
    }
}
BENCHMARK(BM_W1LoudnessTarget)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kalvitone::mastering

BENCHMARK_MAIN();
