// Renders through the C library (kvt_render), on one thread and on 8 threads at once: the
// default sound, a 1 s sound with noise and echo, and the heaviest sound W1 (10 s at 44100,
// every stage at its heaviest). Each thread renders its own copy of the sound; the rate counts
// renders of all threads per second of wall-clock time. Run a Release or RelWithDebInfo build:
//   kalvitone_library_bench [--benchmark_filter=...]

#include "kalvitone/kalvitone.h"
#include "model/SoundDocument.h"
#include "tests/support/HeavySounds.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<const char*, int64_t>>;

const Settings defaultSound {};
const Settings noiseAndEcho { { "durationMs", 1000 }, { "noiseOn", 1 }, { "echoOn", 1 }, { "mono", 0 } };
// Renders `sound` (owned: freed at the end) for as long as the benchmark runs.
void renderThrough(benchmark::State& state, kvt_sound* sound)
{
    for (auto _ : state) {
        void* wave = nullptr;
        size_t size = 0;
        if (kvt_render(sound, &wave, &size) != 0) {
            state.SkipWithError(kvt_last_error());
            break;
        }
        benchmark::DoNotOptimize(wave);
        kvt_free(wave);
    }
    kvt_sound_free(sound);
    state.SetItemsProcessed(state.iterations());
}

void renderThrough(benchmark::State& state, const Settings& settings)
{
    kvt_sound* sound = kvt_sound_new();
    for (const auto& [name, value] : settings)
        if (kvt_sound_set(sound, name, value) != 0)
            state.SkipWithError(kvt_last_error());
    renderThrough(state, sound);
}

// The heavy sound W1 of the engine benchmarks, loaded as its sound document.
void renderHeavySoundW1(benchmark::State& state)
{
    kalvitone::SoundParameters w1;
    kalvitone::testing::makeHeavySoundW1(w1);
    const std::vector<uint8_t> document = kalvitone::writeDocument(w1);
    kvt_sound* sound = kvt_sound_new();
    if (kvt_sound_load(sound, document.data(), document.size()) != 0)
        state.SkipWithError(kvt_last_error());
    renderThrough(state, sound);
}

void BM_Library_DefaultSound(benchmark::State& state) { renderThrough(state, defaultSound); }
void BM_Library_NoiseAndEcho1s(benchmark::State& state) { renderThrough(state, noiseAndEcho); }
void BM_Library_HeavySoundW1(benchmark::State& state) { renderHeavySoundW1(state); }

BENCHMARK(BM_Library_DefaultSound)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_Library_NoiseAndEcho1s)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_Library_HeavySoundW1)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(8);

} // namespace

BENCHMARK_MAIN();
