/*
 * Draws whole sounds from one seeded sequence until one passes the audibility test, with a plain
 * pulse tone as the last resort. An attempt starts from the control defaults, then sets bars,
 * switches and curves at random, takes over the locked parts and is rendered for the test. All
 * helpers advance the same generator, so adding, dropping or reordering a draw changes what
 * existing seeds give.
 */
#include "design/Randomize.h"

#include "design/ControlValues.h"
#include "design/CurveDrawing.h"
#include "design/DesignRandom.h"
#include "design/SoundMeasures.h"
#include "engine/LevelCurve.h"
#include "model/ControlTable.h"

#include <array>

namespace kalvitone::design {

namespace {

// Draws after which a sound that still is not audible gives way to a plain tone.
constexpr int32_t MaxDraws = 16;

// Returns true when it drew the steady carrier, which sounds only through the noise.
bool drawRandomWave(CurveTable& table, DesignRandom& random)
{
    switch (random.between(0, 5)) {
    case 0: table.makeSquare(); break;
    case 1: table.makeSawtooth(); break;
    case 2: table.makeTriangle(); break;
    case 3: drawPulse(table, random.between(4, 28)); break;
    case 4: {
        std::array<int32_t, 8> weights {};
        for (int32_t& w : weights)
            w = random.between(-100, 100);
        // Replaces the value the loop drew, which has still used up a draw. At 40 or more, the
        // first partial stays present even when the other seven fall near 0.
        weights[0] = random.between(40, 100);
        drawPartials(table, weights);
        break;
    }
    default: drawConstant(table, ShapePeak); return true;
    }
    return false;
}

// An open curve: a fall, a rise, a swell, steps, cycles or a smooth random line.
void drawRandomOpenCurve(CurveTable& table, DesignRandom& random)
{
    // Both are drawn before the shape is known, so steps and lines use up two draws without
    // reading them.
    const int32_t a = random.between(0, ShapePeak), b = random.between(0, ShapePeak);
    switch (random.between(0, 4)) {
    case 0: drawBend(table, 0, 63, a, b, random.between(-100, 100)); break;
    case 1: {
        const int32_t middle = random.between(8, 56);
        // Both bends meet at `middle` at ShapePeak, so the swell has no jump at its top.
        drawBend(table, 0, middle, a, ShapePeak, random.between(-60, 60));
        drawBend(table, middle, 63, ShapePeak, b, random.between(-60, 60));
        break;
    }
    case 2: {
        std::array<int32_t, 8> levels {};
        for (int32_t& level : levels)
            level = random.between(0, ShapePeak);
        drawSteps(table, std::span<const int32_t>(levels.data(), static_cast<size_t>(random.between(2, 8))));
        break;
    }
    case 3: {
        const bool triangle = random.chance(50);
        drawCycles(table, random.between(1, 8), a / 2, b, triangle);
        break;
    }
    default: {
        std::array<Corner, 5> corners {};
        // Spreads the corners from the first point to the last: 0, 15, 31, 47, 63.
        for (size_t i = 0; i < corners.size(); ++i)
            corners[i] = {int32_t(i) * 63 / 4, random.between(0, ShapePeak)};
        drawLines(table, corners);
        break;
    }
    }
}

SoundParameters drawSound(DesignRandom& random)
{
    SoundParameters p = controlDefaults();
    p.sampleFormat = random.between(0, 1);
    p.sampleRateIndex = random.between(0, 2);
    // Chosen before the bars are set, because the base frequency is stored under its scale.
    p.frequencyScale = random.between(0, 2);
    for (const auto& bar : scrollBarsInInitOrder())
        setBarPosition(p, bar.barId, random.between(bar.minimum, bar.maximum));
    // Mostly short sounds, as effects are, and never so quiet that nothing is heard.
    setDuration(p, random.chance(85) ? random.between(100, 2000) : random.between(100, 10000));
    setVolume(p, random.between(50, 95));
    for (int32_t* flag : switchFields(p))
        *flag = random.chance(40) ? 1 : 0;
    // These follow the loop so that the rarer chances replace its 40 %.
    p.boostOn = random.chance(10) ? 1 : 0;
    p.distortionOn = random.chance(20) ? 1 : 0;
    // Must come after the switches, or their draw could turn the noise off again and leave the
    // steady carrier unheard.
    if (drawRandomWave(p.waveTable, random))
        p.noiseOn = 1;
    drawRandomOpenCurve(p.envelopeTable, random);
    drawRandomOpenCurve(p.fmTable, random);
    return p;
}

} // namespace

SoundParameters randomizeSound(uint64_t seed) { return randomizeSound(seed, SoundParameters {}, LockSet {}); }

SoundParameters randomizeSound(uint64_t seed, const SoundParameters& kept, const LockSet& locks)
{
    DesignRandom random(seed);
    for (int32_t draw = 0; draw < MaxDraws; ++draw) {
        SoundParameters p = drawSound(random);
        locks.keep(kept, p);
        if (isAudible(renderForMeasuring(p), sampleRate(p)))
            return p;
    }
    // Reached after 16 failed draws. This tone is returned without being measured, and locked
    // parts still replace its own, the pulse wave included.
    SoundParameters p = controlDefaults();
    drawPulse(p.waveTable, 16);
    locks.keep(kept, p);
    return p;
}

} // namespace kalvitone::design
