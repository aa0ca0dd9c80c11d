#pragma once
// What every render of the library starts from, and the one body of its two renders.

#include "engine/RenderContext.h"
#include "kalvitone/kalvitone.h"
#include "output/SoundMaster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvitone::capi {

// A context of the call's own, with nothing another render uses, the generator at its start
// state (as the tool renders every sound) and the threads kvt_set_render_threads chose. The
// first call also makes a child of fork() start with a fresh worker pool, so that a child forked
// while another thread renders can render too.
RenderContext freshRenderContext();

// Hands a file made for the caller out as kvt_render promises: a copy in memory from malloc (so
// that kvt_free is free() whatever allocator the caller's program uses) in *wave, its length in
// *size. Throws std::bad_alloc, with neither changed, when memory runs out.
void handOut(const std::vector<uint8_t>& bytes, void** wave, size_t* size);

// The one body of kvt_render and kvt_render_with: checks the handle and both out-pointers, reads
// `options` (NULL: none, the engine's image as it is), renders the set in a fresh context and
// hands its Wave file out. `master` does what the options change in the samples; it is not
// called when they change nothing. Throws a Failure for a bad argument or a failed master.
void renderWave(const kvt_sound* sound, const kvt_render_options* options, const SoundMaster& master,
                void** wave, size_t* size);

} // namespace kalvitone::capi
