// Speed of the sound generators: making one sound's parameter set per category, Randomize (which
// renders its draw to make sure it is audible), Mutate, a generated sound rendered whole, the
// listener's measures of a rendered sound and the audibility check alone.
//   kalvitone_design_bench [--benchmark_filter=...]

#include "design/Categories.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "design/SoundMeasures.h"
#include "engine/LevelCurve.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace kalvitone::design {
namespace {

void registerPerCategory(const char* what, void (*run)(benchmark::State&, const Category&))
{
    for (const Category& category : categories())
        benchmark::RegisterBenchmark((std::string(what) + "/" + std::string(category.name)).c_str(),
                                     [run, &category](benchmark::State& state) { run(state, category); });
}

void generate(benchmark::State& state, const Category& category)
{
    uint64_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateSound(category, seed++));
}

// The samples of a generated sound, as the tool renders them (the same seed every time, so
// every iteration renders the same sound).
void render(benchmark::State& state, const Category& category)
{
    const SoundParameters sound = generateSound(category, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderForMeasuring(sound));
}

void BM_Randomize(benchmark::State& state)
{
    uint64_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(randomizeSound(seed++));
}
BENCHMARK(BM_Randomize)->Unit(benchmark::kMillisecond);

// The samples of sixteen Randomize results and their rates: sounds of every kind and length.
struct RenderedSound {
    std::vector<int32_t> samples;
    int32_t rate;
};

const std::vector<RenderedSound>& randomizedRenders()
{
    static const std::vector<RenderedSound> renders = [] {
        std::vector<RenderedSound> out;
        for (uint64_t seed = 0; seed < 16; ++seed) {
            const SoundParameters sound = randomizeSound(seed);
            out.push_back({ renderForMeasuring(sound), sampleRate(sound) });
        }
        return out;
    }();
    return renders;
}

// `measure` of one sound after another of the sixteen.
template <class Measure>
void measureEach(benchmark::State& state, Measure measure)
{
    const std::vector<RenderedSound>& renders = randomizedRenders();
    size_t next = 0;
    for (auto _ : state) {
        const RenderedSound& r = renders[next++ % renders.size()];
        benchmark::DoNotOptimize(measure(r.samples, r.rate));
    }
}

// Every measure of a sound, and what Randomize asks of each draw: whether it is audible.
void BM_MeasureSamples(benchmark::State& state) { measureEach(state, measureSamples); }
BENCHMARK(BM_MeasureSamples)->Unit(benchmark::kMillisecond);
void BM_IsAudible(benchmark::State& state) { measureEach(state, isAudible); }
BENCHMARK(BM_IsAudible)->Unit(benchmark::kMillisecond);

void BM_Mutate(benchmark::State& state)
{
    const SoundParameters sound = generateSound(*findCategory("laser"), 1);
    uint64_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mutateSound(sound, 20, seed++));
}
BENCHMARK(BM_Mutate);

} // namespace
} // namespace kalvitone::design

int main(int argc, char** argv)
{
    kalvitone::design::registerPerCategory("BM_Generate", kalvitone::design::generate);
    kalvitone::design::registerPerCategory("BM_Render", kalvitone::design::render);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
