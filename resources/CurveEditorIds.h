#pragma once
// The control identifiers of the curve editor (template 34), by name: the template and the
// editor both name a control through this header. Only constants.

#include <cstdint>

namespace kalvitone::CurveEditorId {

constexpr int32_t Ok = 1, Restore = 9, Cancel = 2, Play = 7, Smooth = 15, Normalize = 19, Save = 14,
                  Load = 12, Presets = 4, Canvas = 1015;

// The resolution radio buttons, one group: x8, x16, x32, x64.
constexpr int32_t ResolutionX8 = 1016, ResolutionX16 = 1017, ResolutionX32 = 1018, ResolutionX64 = 1019;

} // namespace kalvitone::CurveEditorId
