// The WebAssembly module is the C library and nothing more: every function it exports is a
// kvt_ function of kalvitone/kalvitone.h (or malloc and free, for the bytes the JavaScript
// package hands across). This file gives the module's link a source of its own, and holds the
// layouts the package (kalvitone.js) reads and writes by their byte offsets, so that a change
// of the header that moves them fails the build rather than the package.

#include <kalvitone/kalvitone.h>

#include <cstddef>

// kvt_render_options, as RenderOptions in kalvitone.js writes it.
static_assert(sizeof(kvt_render_options) == 72);
static_assert(offsetof(kvt_render_options, use_loudness) == 4 &&
              offsetof(kvt_render_options, loudness_lufs) == 8);
static_assert(offsetof(kvt_render_options, use_true_peak) == 16 &&
              offsetof(kvt_render_options, true_peak_dbtp) == 24);
static_assert(offsetof(kvt_render_options, use_peak) == 32 && offsetof(kvt_render_options, peak_dbfs) == 40);
static_assert(offsetof(kvt_render_options, use_trim) == 48 && offsetof(kvt_render_options, trim_dbfs) == 56);
static_assert(offsetof(kvt_render_options, rate) == 64 && offsetof(kvt_render_options, bits) == 68);

// kvt_levels, as measure() in kalvitone.js reads it: seven doubles after the size, in order.
static_assert(sizeof(kvt_levels) == 64);
static_assert(offsetof(kvt_levels, integrated_lufs) == 8 && offsetof(kvt_levels, true_peak_dbtp) == 16 &&
              offsetof(kvt_levels, sample_peak_dbfs) == 24 && offsetof(kvt_levels, duration_ms) == 32 &&
              offsetof(kvt_levels, leading_quiet_ms) == 40 && offsetof(kvt_levels, trailing_quiet_ms) == 48 &&
              offsetof(kvt_levels, quiet_dbfs) == 56);
