#pragma once
// What every render of the library starts from.

#include "engine/RenderContext.h"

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

} // namespace kalvitone::capi
