// Rendering a handle's set into a Wave image, and the library's own free.

#include "Boundary.h"
#include "SoundHandle.h"

#include "engine/RenderPipeline.h"

#include <cstdlib>
#include <cstring>

using namespace kalvitone;
using namespace kalvitone::library;

extern "C" {

int kvt_render(const kvt_sound* sound, void** wave, size_t* size)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        if (!wave)
            failNull("wave");
        if (!size)
            failNull("size");
        // A context of this call's own: nothing another render uses, and the generator at its
        // start state, as the tool renders every sound.
        RenderContext context;
        const WaveImage image = renderFreshImage(set, context);
        // malloc, so that kvt_free is free() whatever allocator the caller's program uses.
        void* copy = std::malloc(image.bytes.size());
        if (!copy)
            throw std::bad_alloc();
        std::memcpy(copy, image.bytes.data(), image.bytes.size());
        *wave = copy;
        *size = image.bytes.size();
        return 0;
    });
}

void kvt_free(void* p) { std::free(p); }

const char* kvt_last_error(void) { return lastError(); }

} // extern "C"
