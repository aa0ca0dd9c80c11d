// Rendering a handle's set into a Wave file (kvt_render, and the body kvt_render_with shares),
// the render threads' choice, and the library's own free.

#include "Boundary.h"
#include "MasteringOptions.h"
#include "Rendering.h"
#include "SoundHandle.h"

#include "engine/WorkerPool.h"
#include "output/SoundOutput.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace kalvitone;
using namespace kalvitone::capi;

namespace {

// kvt_set_render_threads' choice; 0: the engine's default. Each render reads it once.
std::atomic<int> renderThreads {0};

} // namespace

namespace kalvitone::capi {

RenderContext freshRenderContext()
{
    // The worker pool's threads are not copied into a child of fork(), and its lock may be
    // held by one of them at that moment: without a fresh pool the child's first render that
    // uses the workers would wait forever.
    static const int forkHandler = pthread_atfork(nullptr, nullptr, workers::restartInChild);
    static_cast<void>(forkHandler);
    RenderContext context;
    if (const int threads = renderThreads.load(std::memory_order_relaxed); threads != 0)
        context.threads = threads;
    return context;
}

void handOut(const std::vector<uint8_t>& bytes, void** wave, size_t* size)
{
    void* copy = std::malloc(bytes.size());
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, bytes.data(), bytes.size());
    *wave = copy;
    *size = bytes.size();
}

void renderWave(const kvt_sound* sound, const kvt_render_options* options, const SoundMaster& master,
                void** wave, size_t* size)
{
    const SoundParameters& set = setOf(sound);
    if (!wave)
        failNull("wave");
    if (!size)
        failNull("size");
    const OutputOptions output = outputOptionsOf(options);
    RenderContext context = freshRenderContext();
    // Always a Wave file: the library has no encoder for other formats, and needs none for Wave.
    const SoundOutputResult file = renderOutput(set, context, output, SoundEncoder {}, master);
    if (!file.ok)
        throw Failure {KVT_ERROR_INTERNAL, file.problem};
    handOut(file.bytes, wave, size);
}

} // namespace kalvitone::capi

extern "C" {

int kvt_render(const kvt_sound* sound, void** wave, size_t* size)
{
    return kvt_render_with(sound, nullptr, wave, size);
}

int kvt_set_render_threads(int32_t threads)
{
    return guarded(-1, [&] {
        if (threads < 0 || threads > RenderContext::MaxThreads)
            throw Failure {KVT_ERROR_OUT_OF_RANGE, "cannot render on " + std::to_string(threads) +
                                                       " threads; 0 (one per core) to " +
                                                       std::to_string(RenderContext::MaxThreads)};
        renderThreads.store(threads, std::memory_order_relaxed);
        return 0;
    });
}

void kvt_free(void* p) { std::free(p); }

} // extern "C"
