#pragma once
// RenderContext: the working state of one line of renders, passed to renderSamples with the set
// to render. It owns everything a render changes besides its result: the generator's state,
// the expanded waveform and the sample storage kept for the next render. A render touches no
// other mutable state (the level table is built once and only read), so renders with different
// contexts may run at the same time on different threads; one context serves one render at a
// time.
//
// A fresh context renders as the program's first render after a start: the generator at
// RandomStartState and no storage yet. Reusing a context changes no result, only what is
// allocated: each render refills the storage it takes.
//
// A render of at least minimumThreadedWork cuts the sound into several ranges (at least one and
// up to a few per thread, as its length allows) and runs its stages over them on up to `threads`
// threads: the engine's workers (engine/WorkerPool.h) and the calling thread. The result is the
// same with any number of threads. threads = 1 renders on the calling thread alone, 0 (the default) on
// workers::defaultThreadCount().

#include "engine/LevelCurve.h"
#include "engine/Oscillator.h"
#include "engine/WorkerPool.h"
#include "model/Random.h"

#include <cstdint>

namespace kalvitone {

struct RenderContext {
    uint32_t randomState = RandomStartState; // the noise draws from it and moves it on
    ExpandedWave expandedWave {};            // the set's waveTable, expanded by each render
    // The storage of the last render's buffer, kept so that a render of the same or a shorter
    // sound neither allocates nor touches fresh pages; empty until a render gives it back.
    SampleBuffer sampleStorage;
    // The faded dry sound the echoes of a threaded render read, kept like sampleStorage.
    SampleBuffer echoStorage;

    // 0: workers::defaultThreadCount(), asked only by a render heavy enough to be threaded, so
    // that a short render (and a program's start) never asks the system for its processors.
    int threads = 0;
    // Lighter renders stay on one thread: there, waking the workers costs more than they save
    // (see docs/performance.md). The work of a render is counted in samples of the lightest
    // sound (one plain tone, no stage switched on): a sound with heavier settings reaches it
    // with fewer samples. 0 threads every render, however short.
    int64_t minimumThreadedWork = DefaultMinimumThreadedWork;

    static constexpr int64_t DefaultMinimumThreadedWork = 131072;

    int threadCount() const { return threads > 0 ? threads : workers::defaultThreadCount(); }

    // The most threads a caller may ask for; beyond MaxWorkerThreads + 1 the extra ranges wait
    // for a thread of the pool, so asking for more changes nothing but is not an error.
    static constexpr int MaxThreads = 256;
};

} // namespace kalvitone
