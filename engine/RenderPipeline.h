#pragma once
// renderSamples: the engine's render of one parameter set from scratch into a SampleBuffer
// through the fixed chain of stages, with its working state in a RenderContext. It reads only
// the set and the context (and the read-only level table), so renders with different contexts
// run at the same time on different threads. A long render itself runs on up to
// context.threads threads (the engine's workers, shared by all renders, and the caller), with
// the same result as on one.
//
// Any parameter set renders safely: see LevelCurve.h, Oscillator.h, Effects.h and WaveImage.h
// for what values beyond the controls' ranges do. A harmonic without a usable period (a
// multiplier of 0, one larger than the sample rate, or a sub-harmonic period beyond 32 bits)
// is left out.
//
// The program's one set, its last image and where the image goes live above the engine
// (program/RenderSound.h), so that a library built from the engine carries none of them.

#include "engine/LevelCurve.h"
#include "engine/RenderContext.h"
#include "engine/WaveImage.h"

#include <cstdint>

namespace kalvitone {

// The finished buffer of `sound`, before it becomes an image: the tones, then noise, envelope,
// echo, output filter, distortion, normalisation, volume and fade. Draws from
// context.randomState when noise is on. The buffer is made in the context's sample storage,
// which it takes: give the buffer back (context.sampleStorage = std::move(buffer)) to reuse it.
// May throw std::bad_alloc; the context then holds no storage, and its random state may have
// moved on.
SampleBuffer renderSamples(const SoundParameters& sound, RenderContext& context);

// The complete RIFF/WAVE image of `sound` as the first render after a start gives it: the
// context's random state is set to RandomStartState first, so the same set always gives the
// same bytes (what kalvitone-render writes). The context's storage is reused and given back.
// Throws std::bad_alloc when memory runs out.
WaveImage renderFreshImage(const SoundParameters& sound, RenderContext& context);

} // namespace kalvitone
