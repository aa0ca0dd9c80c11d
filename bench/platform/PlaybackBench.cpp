// Playback latency of the sound service with SDL's dummy driver, which runs its device in real
// time but writes nothing:
//   PlayToFirstCallback          play() to the first callback that hands on samples, the
//                                device already open for the format (every Play after the first)
//   PlayToFirstCallback/NewFormat the same when the format changes: the old device goes to
//                                the closer thread and a new one is opened on the play path
//   PlayToFirstCallback/AfterIdleClose the same after the device was closed for being idle
//   PlayToFirstCallback/ColdStart the first Play of a run: audio subsystem and device opened
//   Stop                         stop() while a looping sound plays
// Times are per call (the mean); "max_ms" is the slowest call seen. The wall time of the
// iterations includes untimed pauses. Run: kalvitone_playback_bench

#include "platform/SoundService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kalvitone::platform::SoundService;

// A complete 44-byte-header wave image of `frames` frames of a constant non-silent value.
std::vector<uint8_t> waveImage(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames)
{
    const uint32_t block = channels * bits / 8;
    const uint32_t dataBytes = frames * block;
    std::vector<uint8_t> out;
    auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto id = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    id("RIFF"), le(36 + dataBytes, 4), id("WAVE");
    id("fmt "), le(16, 4), le(1, 2), le(channels, 2), le(rate, 4), le(rate * block, 4), le(block, 2),
        le(bits, 2);
    id("data"), le(dataBytes, 4);
    out.resize(out.size() + dataBytes, 0x40);
    return out;
}

// The default sound's shape: 750 ms, 8-bit mono, 22050 per second.
const std::vector<uint8_t> usual = waveImage(22050, 1, 8, 16537);
const std::vector<uint8_t> other = waveImage(44100, 2, 16, 33075);

// A Play comes at no particular moment of the device's cycle. Without this pause each timed
// play would start just after a callback, and always wait the longest.
void pauseAtRandom()
{
    static std::mt19937 random(7);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 12000));
}

double waitForFirstCallback(SoundService& service, Clock::time_point start)
{
    while (service.deliveries() == 0)
        std::this_thread::yield();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void reportSlowest(benchmark::State& state, double slowest) { state.counters["max_ms"] = slowest * 1e3; }

// Times one play of `image` to its first callback as the iteration's time; returns the slower of
// that and `slowest`.
double timePlay(benchmark::State& state, SoundService& service, const std::vector<uint8_t>& image,
                double slowest)
{
    const Clock::time_point start = Clock::now();
    service.play(image.data(), image.size(), false);
    const double seconds = waitForFirstCallback(service, start);
    state.SetIterationTime(seconds);
    return std::max(slowest, seconds);
}

void PlayToFirstCallback(benchmark::State& state)
{
    SoundService service;
    service.play(usual.data(), usual.size(), false); // opens the device
    double slowest = 0;
    for (auto _ : state) {
        service.stop();
        pauseAtRandom();
        slowest = timePlay(state, service, usual, slowest);
    }
    service.stop();
    reportSlowest(state, slowest);
}

void PlayToFirstCallbackNewFormat(benchmark::State& state)
{
    SoundService service;
    double slowest = 0;
    bool flip = false;
    for (auto _ : state) {
        const std::vector<uint8_t>& image = (flip = !flip) ? other : usual;
        pauseAtRandom();
        slowest = timePlay(state, service, image, slowest);
    }
    reportSlowest(state, slowest);
}

void PlayToFirstCallbackAfterIdleClose(benchmark::State& state)
{
    SoundService service;
    double slowest = 0;
    for (auto _ : state) {
        // The sound stops at once; the device closes about two seconds later.
        service.play(usual.data(), usual.size(), false);
        service.stop();
        while (service.openDevices() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        slowest = timePlay(state, service, usual, slowest);
    }
    service.stop();
    reportSlowest(state, slowest);
}

void PlayToFirstCallbackColdStart(benchmark::State& state)
{
    double slowest = 0;
    for (auto _ : state) {
        auto service = std::make_unique<SoundService>();
        slowest = timePlay(state, *service, usual, slowest);
        state.PauseTiming();
        service.reset();
        state.ResumeTiming();
    }
    reportSlowest(state, slowest);
}

void Stop(benchmark::State& state)
{
    SoundService service;
    double slowest = 0;
    for (auto _ : state) {
        service.play(usual.data(), usual.size(), true);
        waitForFirstCallback(service, Clock::now());
        const Clock::time_point start = Clock::now();
        service.stop();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    reportSlowest(state, slowest);
}

BENCHMARK(PlayToFirstCallback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(PlayToFirstCallbackNewFormat)
    ->Name("PlayToFirstCallback/NewFormat")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(PlayToFirstCallbackAfterIdleClose)
    ->Name("PlayToFirstCallback/AfterIdleClose")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK(PlayToFirstCallbackColdStart)
    ->Name("PlayToFirstCallback/ColdStart")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(Stop)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    // The dummy driver by default: never a real device, and the same on every machine. A driver
    // given in SDL_AUDIODRIVER is kept, so the figures can be taken against a sound server too
    // (the dummy driver allows one open device only, so there every format change reopens it).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
