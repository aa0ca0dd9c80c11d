// Rendering with the mastering steps (kvt_render_with) and the level measure
// (kvt_sound_measure), both over the steps every route to a file takes (output/MasterImage.h).

#include "Boundary.h"
#include "MasteringOptions.h"
#include "Rendering.h"
#include "SoundHandle.h"

#include "engine/RenderPipeline.h"
#include "mastering/Trim.h"
#include "output/MasterImage.h"

#include <algorithm>
#include <cstring>

using namespace kalvitone;
using namespace kalvitone::capi;

extern "C" {

// kvt_render also ends up here, with null options, so a change to this call reaches both entry
// points.
int kvt_render_with(const kvt_sound* sound, const kvt_render_options* options, void** wave, size_t* size)
{
    return guarded(-1, [&] {
        renderWave(sound, options, masterImage, wave, size);
        return 0;
    });
}

int kvt_sound_measure(const kvt_sound* sound, const kvt_render_options* options, kvt_levels* levels)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        if (!levels)
            failNull("levels");
        // The size member is copied back with the rest, so it must at least fit itself. This check
        // comes before the options are read and the sound is rendered.
        if (levels->size < sizeof levels->size)
            throw Failure {KVT_ERROR_OUT_OF_RANGE, "levels->size " + std::to_string(levels->size) +
                                                       " is too small; set it to sizeof(kvt_levels)"};
        // The options are turned into OutputOptions before the render, so a value out of range
        // fails without the cost of rendering.
        const OutputOptions output = outputOptionsOf(options);
        RenderContext context = freshRenderContext();
        const MasterResult mastered = masterImage(renderFreshImage(set, context), output);
        if (!mastered.ok)
            throw Failure {KVT_ERROR_INTERNAL, mastered.problem};
        const mastering::LevelMeasures& after = mastered.levels.after;
        kvt_levels measured;
        // The caller's own size goes back in, so the copy below leaves levels->size as it was even
        // when the two layouts differ.
        measured.size = levels->size;
        measured.integrated_lufs = after.integratedLufs;
        measured.true_peak_dbtp = after.truePeakDbtp;
        measured.sample_peak_dbfs = after.samplePeakDbfs;
        measured.duration_ms = after.durationMs;
        measured.leading_quiet_ms = after.leadingQuietMs;
        measured.trailing_quiet_ms = after.trailingQuietMs;
        measured.quiet_dbfs = mastering::DefaultQuietDb;
        // Copies no more than both sides have. With an 8-byte size_t, a caller's size of 24
        // receives size, integrated_lufs and true_peak_dbtp, and bytes beyond this library's
        // struct stay untouched. It is the only write to *levels, so any earlier throw leaves the
        // caller's values alone.
        std::memcpy(levels, &measured, std::min(levels->size, sizeof measured));
        return 0;
    });
}

} // extern "C"
