#pragma once
// What every render of the library starts from.

#include "engine/RenderContext.h"

namespace kalvitone::capi {

// A context of the call's own, with nothing another render uses, the generator at its start
// state (as the tool renders every sound) and the threads kvt_set_render_threads chose. The
// first call also makes a child of fork() start with a fresh worker pool, so that a child forked
// while another thread renders can render too.
RenderContext freshRenderContext();

} // namespace kalvitone::capi
