#pragma once
// The caller's kvt_render_options as the output options every route to a file takes: its size
// read as the header promises (the fields beyond a smaller size are off; a larger size from a
// later header is taken when the fields this library does not know are all off), each value
// checked against the range the mastering steps take.

#include "kalvitone/kalvitone.h"
#include "output/OutputOptions.h"

namespace kalvitone::capi {

// The Wave file's options for `options` (NULL: none), or a Failure (KVT_ERROR_OUT_OF_RANGE)
// whose text names the field: "loudness_lufs 3 is not from -60 to 0".
OutputOptions outputOptionsOf(const kvt_render_options* options);

} // namespace kalvitone::capi
