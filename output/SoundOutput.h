#pragma once
// The file a finished sound becomes under OutputOptions, in memory: the pure part of every route
// to a file. files/SoundFile.h writes it to a path; the C library hands it to its caller.
//
// With no option that changes the samples, a Wave file is the engine's image itself and any other
// format is what the caller's encoder makes of that image. Otherwise the caller's master makes
// the Wave file of the mastered samples (SoundMaster.h), which is the file, or what the encoder
// makes of it. Loop points, when asked for, are added to the finished file. Nothing here touches a file, a global or another thread's state, so calls with
// different contexts may run at the same time.

#include "engine/RenderContext.h"
#include "engine/WaveImage.h"
#include "model/SoundParameters.h"
#include "output/OutputOptions.h"
#include "output/SoundEncoder.h"
#include "output/SoundMaster.h"

#include <optional>

namespace kalvitone {

struct SoundOutputResult : EncodeResult {
    std::optional<LevelOutcome> levels; // when the options changed the samples
};

// The file of the finished `image` under `options`. A format other than Wave needs `encode`,
// options that change the samples need `master`; without them it fails with "no encoder for
// .flac files" and the like.
SoundOutputResult outputOfImage(WaveImage image, const OutputOptions& options, const SoundEncoder& encode,
                                const SoundMaster& master = {});

// `options` as they hold for `sound`: without the loop choices (loop points, the seamless loop)
// when its Loop is off, so that such a sound is written as without them. renderOutput applies it;
// a caller that writes an image it rendered before applies it with the image's set.
OutputOptions optionsForSound(OutputOptions options, const SoundParameters& sound);

// The file of `sound` rendered as the first render after a start gives it (renderFreshImage:
// the same set always gives the same bytes), under optionsForSound(options, sound). Throws std::bad_alloc when memory
// for the render runs out; an encoder's or a master's failure is returned.
SoundOutputResult renderOutput(const SoundParameters& sound, RenderContext& context,
                               const OutputOptions& options, const SoundEncoder& encode,
                               const SoundMaster& master = {});

} // namespace kalvitone
