// The categories of our own, each built on something the classic generators lack: drawn
// waveforms, harmonics and sub-harmonics with their own levels, stereo placement, echo,
// looping and amplitude noise. Above each recipe: the traits it aims for (SoundMeasures.h) and
// how the recipe gets there.

#include "design/ControlValues.h"
#include "design/CurveDrawing.h"
#include "design/Recipes.h"

namespace kalvitone::design::recipes {

// alarm: loops, keeps its level (first and last fifth within 6 dB of the loudest frame) and
// alternates in pitch (the 90th percentile at least 1.2 times the 10th, one turn or more).
// No envelope; the FM curve draws a whole number of cycles so the loop joins without a jump:
// a two-tone (square, 2..4 cycles), a wailing siren (triangle, 1..2) or a fast warble (6..10).
void alarm(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(70, 82));
    p.envelopeOn = 0;
    p.loopOn = 1;
    int32_t low = 0, percent = 0, cycles = 0;
    bool triangle = false;
    switch (random.between(0, 2)) {
    case 0:
        low = random.between(500, 900), percent = random.between(125, 160), cycles = random.between(2, 4);
        setDuration(p, random.between(800, 1600));
        break;
    case 1:
        low = random.between(400, 700), percent = random.between(150, 250), cycles = random.between(1, 2);
        triangle = true;
        setDuration(p, random.between(1000, 2000));
        break;
    default:
        low = random.between(600, 1000), percent = random.between(130, 170), cycles = random.between(6, 10);
        setDuration(p, random.between(1400, 2000));
        break;
    }
    setPitchRange(p, low, low * percent / 100);
    drawCycles(p.fmTable, cycles, 0, FmTop, triangle);
    static constexpr Wave waves[] = {Wave::Square, Wave::Sawtooth, Wave::Pulse25, Wave::Triangle};
    drawWave(p.waveTable, random.pick(waves));
    if (random.chance(30))
        setHarmonic(p, 0, 2, random.between(20, 30));
}

// engine: loops, low (late pitch at most 200 Hz) and steady (the last fifth within 8 dB of
// the loudest frame). A drawn firing-pulse or rich waveform at 70..160 Hz under a loud
// sub-harmonic an octave down, with overtones at their own levels; slow amplitude noise (a new
// value every 60..300 samples, smoothed) makes the throb uneven, as a motor's is.
void engine(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(78, 90));
    p.sampleRateIndex = 1;
    p.envelopeOn = 0;
    p.loopOn = 1;
    setDuration(p, random.between(1000, 2000));
    setFrequency(p, random.between(70, 160));
    switch (random.between(0, 2)) {
    case 0: drawPulse(p.waveTable, random.between(10, 20)); break;
    case 1: {
        static constexpr int32_t rich[] = {100, 40, 30, 20, 12, 8};
        drawPartials(p.waveTable, rich);
        break;
    }
    default: {
        // Two firings per period, the second weaker: an uneven two-cylinder beat.
        const int32_t second = random.between(8000, 16000);
        drawLines(p.waveTable, {{0, -8000}, {3, 32512}, {8, -8000}, {32, -8000}, {35, second}, {40, -8000}});
        break;
    }
    }
    setHarmonic(p, 0, -2, random.between(55, 85));
    if (random.chance(60))
        setHarmonic(p, 1, 2, random.between(15, 30));
    if (random.chance(40))
        setHarmonic(p, 2, 3, random.between(10, 20));
    const int32_t noiseFilter = random.between(8, 30);
    const int32_t noiseRate = random.between(60, 300);
    setNoise(p, random.between(20, 45), noiseRate, noiseFilter);
    if (random.chance(70))
        setOutputFilter(p, random.between(1, 4));
}

// bell: a tone (clarity at least 0.6) that is struck (loudest within the first 15 % of the
// sound) and rings on (active 500 ms or more) as it fades (the last fifth 10 dB or more below
// the loudest frame). A drawn waveform of partials 1, 2, 3, 5 and 8 at random levels, a hum
// tone an octave below and a third partial as harmonics with their own levels, an instant
// attack and a long bent decay over 1.4..3 s; often the echo of a hall, sometimes to one side.
void bell(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(76, 88));
    setDuration(p, random.between(1400, 3000));
    setFrequency(p, random.between(400, 1200));
    const int32_t partials[] = {100, random.between(20, 60), random.between(30, 70),
                                0,   random.between(10, 40), 0,
                                0,   random.between(0, 20)};
    drawPartials(p.waveTable, partials);
    setHarmonic(p, 0, -2, random.between(35, 60));
    setHarmonic(p, 1, 3, random.between(20, 35));
    drawConstant(p.envelopeTable, 32512);
    const int32_t bend = random.between(30, 70);
    drawBend(p.envelopeTable, 1, 63, 32512, random.between(0, 4000), bend);
    if (random.chance(50)) {
        const int32_t echoMix = random.between(30, 50);
        const int32_t echoDelay = random.between(80, 200);
        setEcho(p, random.between(3, 6), echoDelay, echoMix);
    }
    if (random.chance(50))
        setStereo(p, random.between(-40, 40));
}

// click: a tiny burst (active at most 25 ms). A noise tick or a high tone of 1500..5000 Hz, at
// full level for 1..2 points of a 100..120 ms sound (1.5 ms each) and gone 1..3 points later;
// half of them placed to a side.
void click(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(70, 84));
    setDuration(p, random.between(100, 120));
    if (random.chance(50)) {
        drawNoiseCarrier(p);
        const int32_t noiseFilter = random.between(0, 2);
        setNoise(p, 100, random.between(1, 3), noiseFilter);
    } else {
        setFrequency(p, random.between(1500, 5000));
        p.waveTable.makeSquare();
    }
    const int32_t hold = random.between(1, 2);
    drawLines(p.envelopeTable, {{0, 32512}, {hold, 32512}, {hold + random.between(1, 3), 0}});
    if (random.chance(40))
        setOutputFilter(p, random.between(1, 3));
    if (random.chance(50))
        setStereo(p, random.between(-60, 60));
}

// whoosh: noise (clarity below 0.5) that swells and passes (loudest between 25 % and 75 % of
// the sound, the first and the last fifth of the active part 6 dB or more below the loudest
// frame). Fine noise (a new value every 2..5 samples) smoothed to a rush, rising to its top at
// 35..60 % of 400..1200 ms and falling away; mostly placed in the stereo field.
void whoosh(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(80, 92));
    p.sampleRateIndex = random.between(1, 2);
    setDuration(p, random.between(400, 1200));
    drawNoiseCarrier(p);
    const int32_t noiseFilter = random.between(1, 12);
    setNoise(p, 100, random.between(1, 4), noiseFilter);
    const int32_t middle = random.between(22, 38);
    drawBend(p.envelopeTable, 0, middle, 4000, 32512, random.between(-40, 0));
    drawBend(p.envelopeTable, middle, 63, 32512, 0, random.between(0, 40));
    if (random.chance(50))
        setOutputFilter(p, random.between(2, 10));
    if (random.chance(70))
        setStereo(p, random.between(-70, 70));
}

// footstep: a short, dull, rough thump (active at most 140 ms, at most 3000 zero crossings per
// second, loudness jumping by 2 dB or more from one 5 ms frame to the next, as noise does).
// Noise held 2..8 samples and filtered dull, an instant attack and a fall within 12..24
// points of 100..220 ms; sometimes a second, softer scuff and the short echo of a corridor;
// always placed to one side.
void footstep(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(82, 94));
    p.sampleRateIndex = 1;
    setDuration(p, random.between(100, 220));
    drawNoiseCarrier(p);
    const int32_t noiseFilter = random.between(1, 4);
    setNoise(p, 100, random.between(2, 8), noiseFilter);
    setOutputFilter(p, random.between(6, 16));
    const int32_t fall = random.between(12, 24);
    const int32_t bend = random.between(40, 70);
    drawConstant(p.envelopeTable, 0);
    if (random.chance(40)) {
        // The scuff: a softer second touch, 4..20 points after the fall has ended.
        const int32_t scuff = random.between(fall + 4, 44);
        drawLines(p.envelopeTable, {{scuff, 0}, {scuff + 1, random.between(20000, 24000)}, {scuff + 8, 0}});
    }
    p.envelopeTable.values[0] = 32512;
    drawBend(p.envelopeTable, 1, fall, 32512, 0, bend);
    if (random.chance(25)) {
        const int32_t echoMix = random.between(15, 25);
        const int32_t echoDelay = random.between(20, 50);
        setEcho(p, random.between(1, 2), echoDelay, echoMix);
    }
    const int32_t degrees = random.between(20, 60);
    setStereo(p, random.chance(50) ? degrees : -degrees);
}

// zap: a harsh, broken buzz (loudness jumping by 1.5 dB or more from one 5 ms frame to the
// next, clarity below 0.8), active at most 600 ms. A square or sawtooth at 120..400 Hz,
// frequency-modulated at an audible rate by a deep, fast Auto swing, driven through the
// distortion and chopped by deep, coarse amplitude noise (a new value every 200..500 samples)
// under a falling envelope, over 200..600 ms.
void zap(SoundParameters& p, DesignRandom& random)
{
    startClear(p, random.between(72, 84));
    setDuration(p, random.between(200, 600));
    const int32_t base = random.between(120, 400);
    setPitchRange(p, base / 2, base);
    drawConstant(p.fmTable, FmTop);
    drawBend(p.fmTable, 40, 63, FmTop, random.between(0, 8000), 0);
    const int32_t autoRange = random.between(20000, 32512);
    setFmAuto(p, random.between(150, 256), autoRange);
    if (random.chance(50))
        p.waveTable.makeSquare();
    else
        p.waveTable.makeSawtooth();
    p.distortionOn = 1;
    const int32_t noiseFilter = random.between(0, 2);
    const int32_t noiseRate = random.between(200, 500);
    setNoise(p, random.between(75, 100), noiseRate, noiseFilter);
    drawLines(p.envelopeTable,
              {{0, 32512}, {random.between(8, 24), 30000}, {63, random.between(4000, 12000)}});
}

} // namespace kalvitone::design::recipes
