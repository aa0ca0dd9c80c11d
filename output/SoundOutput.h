#pragma once
// The file a finished sound becomes under OutputOptions, in memory: the pure part of every route
// to a file. files/SoundFile.h writes it to a path; the C library hands it to its caller.
//
// A Wave file is the engine's image itself; any other format is what the caller's encoder makes
// of that image. Nothing here touches a file, a global or another thread's state, so calls with
// different contexts may run at the same time.

#include "engine/RenderContext.h"
#include "engine/WaveImage.h"
#include "model/SoundParameters.h"
#include "output/OutputOptions.h"
#include "output/SoundEncoder.h"

namespace kalvitone {

// The file of the finished `image` under `options`. A format other than Wave needs `encode`;
// without one it fails with "no encoder for .flac files" and the like.
EncodeResult outputOfImage(WaveImage image, const OutputOptions& options, const SoundEncoder& encode);

// The file of `sound` rendered as the first render after a start gives it (renderFreshImage:
// the same set always gives the same bytes), under `options`. Throws std::bad_alloc when memory
// for the render runs out; an encoder's failure is returned.
EncodeResult renderOutput(const SoundParameters& sound, RenderContext& context, const OutputOptions& options,
                          const SoundEncoder& encode);

} // namespace kalvitone
