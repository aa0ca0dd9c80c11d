#pragma once
// Tone generation: every tone reads the one base waveform through a phase accumulator. The
// phase grows by baseFrequency units each sample and one cycle of the waveform spans `period`
// units, so a tone whose period equals the sample rate sounds at baseFrequency Hz.
//
// The phase is a 32-bit accumulator that starts at 0 for every tone. An advance that would
// carry it beyond 32 bits (a huge or negative baseFrequency, extreme FM settings from a
// document) wraps around as two's complement, defined, never undefined overflow. A sample that
// the added tone would carry beyond 32 bits is saturated (saturate32); with the values the
// controls produce neither ever happens.

#include "engine/LevelCurve.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvitone {

// waveTable interpolated: 64 straight-line steps between neighbouring points, and from point
// 63 round to point 0 again; made at the start of every render (in its RenderContext), read
// only by the tones.
using ExpandedWave = std::array<int32_t, 4096>;

void expandWaveTable(const CurveTable& waveTable, ExpandedWave& wave);

// The period of a harmonic with `multiplier` at `rate`: rate * |m| for a sub-harmonic (m < 0,
// baseFrequency / |m|), rate / m truncated for an overtone (m > 0, about baseFrequency * m).
// 0 when the harmonic has no usable period: a multiplier of 0, one larger than the rate, or a
// sub-harmonic whose period would not fit 32 bits. The pipeline leaves such a harmonic out.
int32_t harmonicPeriod(int32_t multiplier, int32_t rate);

// Wraps `phase` into its period, as repeated subtraction while phase > period would (the
// caller's variable changes; a phase equal to the period, and a negative one, stay), then reads
// wave[((phase * 4096) / period) & 4095] with a 64-bit product. Far beyond one period
// a single remainder replaces the subtractions, so a huge advance costs no more than a small one.
// REQUIRES: period > 0 (the pipeline leaves out a harmonic without a usable period).
int32_t waveAt(const ExpandedWave& wave, int32_t& phase, int32_t period);

// Adds one tone of fixed frequency (advance baseFrequency per sample) read from `wave` to every
// sample.
void addTone(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave, int32_t period,
             int32_t amplitude);

// The phase advance per sample of a modulated tone: minStep (fmMinPercent of baseFrequency)
// plus h = (e * span) >> 14, where e is fmTable at the sample (through levelCurve with "Log") and
// span the distance from fmMinPercent to fmMaxPercent; with "Auto" h is swung by the triangle
// autoPosition, which rises by autoStep per sample and turns once beyond +-4096. Every modulated
// tone of a render runs the same sequence from the start, so all tones swing together.
// It reads fmTable, fmLogOn, fmAutoOn and fmAutoRange from the set it was made from, which
// must outlive it.
struct FrequencyModulation {
    const SoundParameters* sound = nullptr;
    int64_t minStep = 0; // phase units per sample, within int32
    int64_t span = 0;    // phase units per sample, within int32
    int64_t autoStep = 0;
    int64_t autoPosition = 0;

    // From the settings of `settings`, as at the start of a tone.
    static FrequencyModulation fromSettings(const SoundParameters& settings);

    // The advance after sample i of n (the phase of sample i + 1 is the phase of sample i plus
    // this); moves the Auto triangle on by one step.
    int64_t nextAdvance(int32_t i, int32_t n);

    // The advances after samples first .. first+count-1 of n into out, exactly as that many
    // calls of nextAdvance in order would give them; the curve is read once per run of samples
    // that share its value.
    void advances(int32_t first, int32_t count, int32_t n, int64_t* out);

    // Moves the Auto triangle on by `count` samples, as that many advances would, without
    // computing them: one step per turn of the triangle.
    void skip(int64_t count);

    // h for the curve value e (through levelCurve with "Log"), before the Auto swing.
    int64_t modulatedPart(int32_t e) const;
    // h swung by the Auto triangle, which moves on by one step.
    int64_t swing(int64_t h);
    // The samples before the triangle next turns (0: it turns at the next sample), at most
    // `limit`: the step keeps its sign while the position has not passed the bound it moves
    // toward; a step of 0 never turns.
    int64_t stepsBeforeTurn(int64_t limit) const;
};

// Adds one tone whose advance follows fmTable between fmMinPercent and fmMaxPercent of
// baseFrequency, optionally through levelCurve ("Log") and swung by the Auto triangle.
// The Auto step is fmAutoRate / (rate / 11025): 0 (e.g. rate 1 at 22050, or fmAutoRate 0)
// leaves the triangle at 0, so Auto changes nothing; a negative fmAutoRate starts it downward.
// minStep, span and the modulated shift are held to 32 bits (saturated) for extreme values.
void addModulatedTone(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave,
                      int32_t period, int32_t amplitude);

// Sets the buffer to the fundamental (period sampleRate(sound), amplitude MaxLevel) plus every
// harmonic that is on and has a usable period, each plain or modulated by fmOn: exactly what a
// zero-filled buffer holds after addTone or addModulatedTone for each of them in that order.
// The advances are computed once per sample for all tones, and tones of equal period share
// their waveform values.
void synthesizeTones(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave);

// synthesizeTones cut into ranges of samples that different threads make at the same time,
// exactly as the whole. Each tone's phase at a range's start is the sum of the advances before
// it, wrapped into the period; that holds while no advance is negative and no phase can leave
// 32 bits, which measure() finds out. Use: measure(r) for every range (any threads), then, if
// separable(), make(buffer, r) for every range (any threads); else synthesizeTones whole.
class ToneRanges {
public:
    // `bounds`: the ranges' edges, ascending from 0 to sampleCount; range r is bounds[r] to
    // bounds[r + 1]. The set and the wave must outlive this.
    ToneRanges(const SoundParameters& sound, const ExpandedWave& wave, std::vector<int32_t> bounds);

    // The advances of range r: their sum and the lowest and highest of them.
    void measure(int r);
    // After every measure(): whether the ranges may be made apart.
    bool separable();
    // Writes samples bounds[r] .. bounds[r + 1] - 1 of the tones into `buffer` (of the sound's
    // length). REQUIRES: separable().
    void make(SampleBuffer& buffer, int r) const;

private:
    struct Range {
        FrequencyModulation fm; // the modulation's state at the range's start
        int64_t sum = 0;        // the sum of the range's advances, then of those before it
        int64_t lowest = 0, highest = 0;
    };
    const SoundParameters& sound_;
    const ExpandedWave& wave_;
    std::vector<int32_t> bounds_;
    std::vector<Range> ranges_;
};

} // namespace kalvitone
