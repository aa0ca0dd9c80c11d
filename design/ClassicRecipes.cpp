// The seven classic categories. Above each recipe: the traits it aims for, as measured from the
// render (SoundMeasures.h), and how the recipe gets there.
//
// Pitch sweeps run with Log off, so the FM curve maps linearly onto hertz between the two ends
// that setPitchRange sets (0 -> low, 16384 -> high). The envelope passes through the level
// curve, so a straight fall of its points sounds like an exponential decay: a tenth of the peak
// (-20 dB) is reached at about 13000.

#include "design/ControlValues.h"
#include "design/CurveDrawing.h"
#include "design/Recipes.h"

namespace kalvitone::design::recipes {

// pickup: short (active <= 600 ms), bright (first note >= 600 Hz) and steps up (the late pitch
// at least 1.15 times the early one). Two notes a fourth, a fifth, a major third or an octave
// apart; the step comes after 15..30 % of the sound, then the second note rings out.
void pickup(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(76, 88));
    setDuration(p, random.between(250, 600));
    static constexpr int32_t ratios[][2] = {{4, 3}, {3, 2}, {5, 4}, {2, 1}};
    const auto& ratio = random.pick(ratios);
    const int32_t first = random.between(660, 1320);
    setPitchRange(p, first, first * ratio[0] / ratio[1]);
    static constexpr Wave waves[] = {Wave::Square, Wave::Pulse25, Wave::Pulse12, Wave::Sawtooth};
    drawWave(p.waveTable, random.pick(waves));

    const int32_t step = random.between(10, 20);
    drawLines(p.fmTable, {{0, 0}, {step - 1, 0}, {step, FmTop}});
    drawLines(p.envelopeTable, {{0, 32512}, {step - 1, 30000}, {step, 32512}});
    const int32_t bend = random.between(0, 60);
    drawBend(p.envelopeTable, step, 63, 32512, random.between(0, 8000), bend);

    if (random.chance(40))
        setHarmonic(p, 0, 2, random.between(15, 35));
    // No echo behind an octave: the first note's echo under the second blurs the step.
    if (random.chance(20) && ratio[0] != 2 * ratio[1]) {
        const int32_t echoMix = random.between(20, 35);
        const int32_t echoDelay = random.between(40, 90);
        setEcho(p, random.between(1, 2), echoDelay, echoMix);
    }
}

// laser: the pitch falls (late pitch at most 0.75 of the early one), active at most 500 ms. A sweep from
// 500..1500 Hz down to 10..40 % of it, fastest at the start; sometimes a sub-octave for weight,
// a vibrato of 10..30 Hz or a short echo.
void laser(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(76, 88));
    setDuration(p, random.between(150, 500));
    const int32_t start = random.between(500, 1500);
    setPitchRange(p, start * random.between(10, 40) / 100, start);
    drawBend(p.fmTable, 0, 63, FmTop, 0, random.between(20, 80));
    static constexpr Wave waves[] = {Wave::Sawtooth, Wave::Square, Wave::Pulse25};
    drawWave(p.waveTable, random.pick(waves));
    const int32_t hold = random.between(24, 44);
    drawLines(p.envelopeTable, {{0, 32512}, {hold, 31000}});
    const int32_t bend = random.between(0, 40);
    drawBend(p.envelopeTable, hold, 63, 31000, random.between(0, 6000), bend);

    if (random.chance(35))
        setHarmonic(p, 0, -2, random.between(30, 60));
    if (random.chance(30)) {
        const int32_t autoRange = random.between(4000, 12000);
        setFmAuto(p, random.between(16, 48), autoRange);
    }
    if (random.chance(20)) {
        const int32_t echoMix = random.between(25, 40);
        const int32_t echoDelay = random.between(30, 60);
        setEcho(p, random.between(2, 3), echoDelay, echoMix);
    }
}

// explosion: noise (clarity below 0.5) that dies away (the last fifth of the active part at
// least 12 dB below the loudest frame), active for 300 ms or more. Full-depth noise on a steady
// carrier, held 2..15 samples (a coarse, low roar) and smoothed; an instant attack and a bent
// decay; sometimes a low sine carrier that makes the roar throb, sometimes an echo.
void explosion(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(80, 92));
    p.sampleRateIndex = random.between(1, 2);
    setDuration(p, random.between(700, 2000));
    if (random.chance(30)) {
        drawWave(p.waveTable, Wave::Sine);
        setFrequency(p, random.between(35, 60));
    } else {
        drawNoiseCarrier(p);
    }
    const int32_t noiseFilter = random.between(0, 8);
    setNoise(p, 100, random.between(1, 14), noiseFilter);
    if (random.chance(70))
        setOutputFilter(p, random.between(1, 8));
    const int32_t attack = random.between(1, 3);
    drawConstant(p.envelopeTable, 32512);
    drawBend(p.envelopeTable, attack, 63, 32512, 0, random.between(20, 70));
    if (random.chance(25)) {
        const int32_t echoMix = random.between(25, 45);
        const int32_t echoDelay = random.between(60, 150);
        setEcho(p, random.between(2, 4), echoDelay, echoMix);
    }
}

// powerup: rises (late pitch at least 1.4 times the early one), 400..1100 ms. From 220..520 Hz
// up by a factor of 2..4 as a smooth sweep, an arpeggio of 4..8 steps, or a sweep with vibrato.
void powerup(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(74, 86));
    setDuration(p, random.between(400, 1100));
    const int32_t low = random.between(220, 520);
    setPitchRange(p, low, low * random.between(200, 400) / 100);
    switch (random.between(0, 2)) {
    case 0: drawBend(p.fmTable, 0, 63, 0, FmTop, random.between(-30, 30)); break;
    case 1: {
        const int32_t steps = random.between(4, 8);
        int32_t levels[8] = {};
        for (int32_t i = 0; i < steps; ++i)
            levels[i] = FmTop * i / (steps - 1);
        drawSteps(p.fmTable, std::span<const int32_t>(levels, static_cast<size_t>(steps)));
        break;
    }
    default:
        drawBend(p.fmTable, 0, 63, 0, FmTop, random.between(-20, 20));
        const int32_t autoRange = random.between(6000, 14000);
        setFmAuto(p, random.between(12, 32), autoRange);
        break;
    }
    static constexpr Wave waves[] = {Wave::Square, Wave::Pulse25, Wave::Pulse12, Wave::Triangle};
    drawWave(p.waveTable, random.pick(waves));
    drawLines(p.envelopeTable, {{0, 24000}, {2, 32512}, {52, 31000}, {63, 8000}});
    if (random.chance(30))
        setHarmonic(p, 0, 2, random.between(20, 35));
    if (random.chance(25)) {
        const int32_t echoMix = random.between(20, 35);
        const int32_t echoDelay = random.between(60, 110);
        setEcho(p, random.between(2, 3), echoDelay, echoMix);
    }
}

// hit: short (active <= 160 ms) and decays at once (loudest in the first fifth, the last fifth
// 10 dB or more below it). A low tone of 90..260 Hz that drops, roughened by amplitude noise,
// with an instant attack and a fall to silence within 45..75 % of 100..200 ms.
void hit(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(80, 90));
    setDuration(p, random.between(100, 200));
    const int32_t base = random.between(90, 260);
    setPitchRange(p, base * 60 / 100, base);
    drawBend(p.fmTable, 0, 63, FmTop, 0, 50);
    static constexpr Wave waves[] = {Wave::Square, Wave::Sawtooth, Wave::Triangle};
    drawWave(p.waveTable, random.pick(waves));
    const int32_t noiseFilter = random.between(0, 3);
    const int32_t noiseRate = random.between(1, 6);
    setNoise(p, random.between(40, 90), noiseRate, noiseFilter);
    drawConstant(p.envelopeTable, 0);
    p.envelopeTable.values[0] = 32512;
    const int32_t bend = random.between(0, 40);
    drawBend(p.envelopeTable, 1, random.between(28, 48), 32512, 0, bend);
    if (random.chance(40))
        setOutputFilter(p, random.between(1, 4));
}

// jump: short (active <= 400 ms) and rises (late pitch at least 1.25 times the early one).
// From 180..420 Hz up by 1.6..2.6 times, quickly at first then slower, like a spring; the tone
// holds for a third to nearly two thirds of its 180..380 ms and then fades.
void jump(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(76, 88));
    setDuration(p, random.between(180, 380));
    const int32_t low = random.between(180, 420);
    setPitchRange(p, low, low * random.between(160, 260) / 100);
    drawBend(p.fmTable, 0, 63, 0, FmTop, random.between(20, 80));
    static constexpr int32_t widths[] = {32, 16, 8};
    drawPulse(p.waveTable, random.pick(widths));
    drawLines(p.envelopeTable,
              {{0, 32512}, {random.between(24, 40), 31000}, {63, random.between(4000, 12000)}});
}

// blip: very short (active <= 100 ms). One steady tone of 500..1600 Hz at full level for
// 20..44 of the 64 points of a 100..120 ms sound, then cut within four points.
void blip(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(74, 86));
    setDuration(p, random.between(100, 120));
    setFrequency(p, random.between(500, 1600));
    static constexpr Wave waves[] = {Wave::Square, Wave::Pulse25, Wave::Triangle, Wave::Sine};
    drawWave(p.waveTable, random.pick(waves));
    const int32_t hold = random.between(20, 44);
    drawLines(p.envelopeTable, {{0, 32512}, {hold, 32512}, {hold + 4, 0}});
    if (random.chance(30))
        setHarmonic(p, 0, 2, random.between(20, 30));
}

} // namespace kalvitone::design::recipes
