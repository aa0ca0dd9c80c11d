// kvt_render_with and kvt_sound_measure in a build without the mastering steps (the WebAssembly
// module, which has no loudness meter or resampler built for it): options that change nothing
// render as kvt_render does; the others, and every measure, fail with a sentence that says why.

#include "Boundary.h"
#include "Rendering.h"

namespace {

constexpr const char* Absent =
    "this build of the library has no loudness meter or resampler: no level, trim, rate or bits";

} // namespace

using namespace kalvitone;
using namespace kalvitone::capi;

extern "C" {

int kvt_render_with(const kvt_sound* sound, const kvt_render_options* options, void** wave, size_t* size)
{
    // The master is asked for only when the options change the samples.
    const SoundMaster refuse = [](const WaveImage&, const OutputOptions&) {
        MasterResult refused;
        refused.problem = Absent;
        return refused;
    };
    return guarded(-1, [&] {
        renderWave(sound, options, refuse, wave, size);
        return 0;
    });
}

int kvt_sound_measure(const kvt_sound*, const kvt_render_options*, kvt_levels*)
{
    return guarded(-1, []() -> int { throw Failure {KVT_ERROR_INTERNAL, Absent}; });
}

} // extern "C"
