#pragma once
// The recipes behind the category table (Categories.cpp), and the building blocks they share.
// Internal to the design layer.

#include "design/DesignRandom.h"
#include "model/SoundParameters.h"

namespace kalvitone::design::recipes {

// Classic categories (ClassicRecipes.cpp).
void pickup(SoundParameters& p, DesignRandom& random);
void laser(SoundParameters& p, DesignRandom& random);
void explosion(SoundParameters& p, DesignRandom& random);
void powerup(SoundParameters& p, DesignRandom& random);
void hit(SoundParameters& p, DesignRandom& random);
void jump(SoundParameters& p, DesignRandom& random);
void blip(SoundParameters& p, DesignRandom& random);

// Categories that use drawn waveforms, harmonics, stereo, echo, looping and noise
// (ExtendedRecipes.cpp).
void alarm(SoundParameters& p, DesignRandom& random);
void engine(SoundParameters& p, DesignRandom& random);
void bell(SoundParameters& p, DesignRandom& random);
void click(SoundParameters& p, DesignRandom& random);
void whoosh(SoundParameters& p, DesignRandom& random);
void footstep(SoundParameters& p, DesignRandom& random);
void zap(SoundParameters& p, DesignRandom& random);

// Shared steps (RecipeSteps.cpp).

// The FM curve value of a sweep's upper end (see setPitchRange).
constexpr int32_t FmTop = 16384;

// The base waveforms the recipes choose from.
enum class Wave { Square, Sawtooth, Triangle, Pulse25, Pulse12, Sine };
void drawWave(CurveTable& table, Wave wave);

// 44100 per second, 16 bits, one channel, the envelope on, the volume at `volumePercent`.
void startClear(SoundParameters& p, int32_t volumePercent);

// The frequency moves between lowHz (FM curve at 0) and highHz (FM curve at 16384), linearly
// (Log off): the base frequency is highHz, FM Max 100 %, FM Min lowHz / highHz.
void setPitchRange(SoundParameters& p, int32_t lowHz, int32_t highHz);

// A steady wave for the noise to modulate, so that the sound is the noise itself.
void drawNoiseCarrier(SoundParameters& p);

} // namespace kalvitone::design::recipes
