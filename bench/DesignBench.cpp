// Speed of the sound generators: making one sound's parameter set per category, Randomize (which
// renders its draw to make sure it is audible), Mutate, and a generated sound rendered whole.
//   kalvitone_design_bench [--benchmark_filter=...]

#include "design/Categories.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "design/SoundMeasures.h"

#include <benchmark/benchmark.h>

#include <string>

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
