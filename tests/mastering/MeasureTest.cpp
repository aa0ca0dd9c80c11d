// The level measure against hand-worked figures: a steady 1 kHz sine at full scale in one channel
// is -3.01 LUFS (the K-weighting is 0 dB at 1 kHz), twice the energy in two channels 0 LUFS; the
// blocks that begin near the end of a sound reach into the silence after it, and a sound
// shorter than the 400 ms gating block is measured in that silence; a sine at a
// quarter of the rate sampled between its crests has its true peak 3 dB above its samples; and
// the true peak worked out in pieces equals that of one pass over the whole signal, and a sine
// anywhere up to near the Nyquist frequency reads its crest to within the interpolation grid.

#include "mastering/Measure.h"
#include "mastering/TruePeak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace kalvitone::mastering {
namespace {

Signal sine(int32_t rate, int32_t channels, double seconds, double amplitude, double hz = 1000,
            double phase = 0)
{
    Signal signal;
    signal.rate = rate;
    signal.channels = channels;
    const size_t frames = size_t(std::llround(seconds * rate));
    for (size_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            signal.samples.push_back(amplitude *
                                     std::sin(2 * std::numbers::pi * hz * double(i) / rate + phase));
    return signal;
}

TEST(Measure, IntegratedLoudnessOfSinesFollowsTheWorkedFigures)
{
    struct Case {
        const char* name;
        Signal signal;
        double lufs;
    };
    // A 2 s tone fills the 17 blocks that begin in its first 1.6 s and three of the blocks in
    // the silence after it by 3/4, 1/2 and 1/4: their mean is 0.925 of a full block, -0.34 dB.
    const Case cases[] = {
        {"full scale, one channel, 48 kHz", sine(48000, 1, 2, 1.0), -3.01 - 0.34},
        {"full scale, one channel, 44.1 kHz", sine(44100, 1, 2, 1.0), -3.01 - 0.34},
        {"full scale, one channel, 11025", sine(11025, 1, 2, 1.0), -3.01 - 0.34},
        {"two channels add their energies", sine(48000, 2, 2, 1.0), 0.0 - 0.34},
        {"a tenth of full scale is 20 dB down", sine(44100, 1, 2, 0.1), -23.01 - 0.34},
        // One block holds the whole 100 ms: a quarter of its energy (-6.02 dB).
        {"100 ms: one block, a quarter filled", sine(48000, 1, 0.1, 1.0), -3.01 - 6.02},
        // Blocks at 0, 100, 200 and 300 ms hold 350, 250, 150 and 50 ms of it; all pass the
        // relative gate (at a tenth of their mean, 0.05), and their mean is half a block.
        {"350 ms: four blocks, half filled on average", sine(48000, 1, 0.35, 1.0), -3.01 - 3.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(measureLevels(c.signal).integratedLufs, c.lufs, 0.05);
    }
}

TEST(Measure, PeaksDurationAndQuietEnds)
{
    // A quarter-rate sine at 45 degrees: every sample at 1/sqrt(2) of the crest.
    Signal signal = sine(44100, 1, 1, 0.5, 44100.0 / 4, std::numbers::pi / 4);
    signal.samples.insert(signal.samples.begin(), 441, 0.0); // 10 ms of silence before
    signal.samples.insert(signal.samples.end(), 882, 1e-4);  // 20 ms at -80 dBFS after
    const LevelMeasures m = measureLevels(signal);
    EXPECT_NEAR(m.samplePeakDbfs, -9.03, 0.01);
    EXPECT_NEAR(m.truePeakDbtp, -6.02, 0.2);
    EXPECT_NEAR(m.durationMs, 1030, 1e-9);
    EXPECT_NEAR(m.leadingQuietMs, 10, 1e-9);
    EXPECT_NEAR(m.trailingQuietMs, 20, 1e-9);
    EXPECT_NEAR(measureLevels(signal, -90).trailingQuietMs, 0, 1e-9);
    EXPECT_FALSE(m.silent());
}

TEST(Measure, SilenceMeasuresMinusInfinity)
{
    for (const size_t frames : {size_t(0), size_t(22050)}) {
        SCOPED_TRACE(frames);
        Signal silence;
        silence.rate = 22050;
        silence.channels = 2;
        silence.samples.assign(2 * frames, 0.0);
        const LevelMeasures m = measureLevels(silence);
        EXPECT_TRUE(m.silent());
        EXPECT_EQ(m.integratedLufs, -INFINITY);
        EXPECT_EQ(m.truePeakDbtp, -INFINITY);
        EXPECT_EQ(m.samplePeakDbfs, -INFINITY);
    }
}

// The true peak of the whole signal in one pass: every value between frames, in double precision.
double truePeakInOnePass(const Signal& signal)
{
    const int32_t factor = truePeakFactor(signal.rate);
    double peak = 0;
    for (const double x : signal.samples)
        peak = std::max(peak, std::fabs(x));
    for (int32_t p = 1; p < factor; ++p)
        for (int32_t channel = 0; channel < signal.channels; ++channel)
            for (size_t m = 0; m < signal.frames(); ++m)
                peak = std::max(
                    peak, std::fabs(interpolatedValue(signal, channel, double(m) + double(p) / factor)));
    return decibels(peak);
}

TEST(Measure, TruePeakFindsTheCrestOfASineBetweenItsSamplesUpToNearTheNyquistFrequency)
{
    struct Case {
        int32_t rate;
        double hz;
    };
    const Case cases[] = {{44100, 997},   {44100, 11025}, {44100, 15000}, {44100, 19000}, {44100, 20500},
                          {44100, 21500}, {48000, 21000}, {22050, 9000},  {11025, 4700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz rate, " + std::to_string(c.hz) + " Hz");
        // Half a sample's phase off, so the samples miss the crests; faded in and out over
        // 20 ms, since a sudden start rings in any band-limited sound.
        Signal signal = sine(c.rate, 1, 0.2, 0.5, c.hz, std::numbers::pi * c.hz / c.rate);
        const size_t fade = size_t(c.rate / 50);
        for (size_t i = 0; i < fade; ++i) {
            const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fade));
            signal.samples[i] *= gain;
            signal.samples[signal.samples.size() - 1 - i] *= gain;
        }
        // The values between the samples lie on a grid of 1 / factor frames, so the crest can
        // fall between two of them: at most half a step of the sine's phase away.
        const double halfStep = std::numbers::pi * c.hz / (double(c.rate) * truePeakFactor(c.rate));
        const LevelMeasures m = measureLevels(signal);
        EXPECT_LE(m.truePeakDbtp, decibels(0.5) + 0.05);
        EXPECT_GE(m.truePeakDbtp, decibels(0.5 * std::cos(halfStep)) - 0.05);
    }
}

TEST(Measure, TruePeakInPiecesEqualsOnePass)
{
    // Quiet noise over two pieces of 32768 frames and part of a third, with a burst between
    // crests straddling the first piece boundary: its interpolated peak needs the frames before
    // it. Most of the noise is passed over as too quiet to hold the peak.
    Signal signal;
    signal.rate = 44100;
    signal.channels = 2;
    uint32_t state = 1;
    for (size_t i = 0; i < 2 * 70000; ++i) {
        state = state * 1664525u + 1013904223u;
        signal.samples.push_back(0.1 * (double(state >> 8) / double(1 << 24) - 0.5));
    }
    for (size_t i = 0; i < 8; ++i) {
        const double x = (i % 4 < 2 ? 0.7 : -0.7);
        signal.samples[2 * (32768 - 4 + i) + 1] = x;
    }
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const LevelMeasures m = measureLevels(signal, DefaultQuietDb, threads);
        EXPECT_NEAR(m.truePeakDbtp, truePeakInOnePass(signal), 1e-4);
        EXPECT_GT(m.truePeakDbtp, m.samplePeakDbfs + 1);
    }
}

// The loudness is worked out in pieces of two seconds with a meter each. A sound of several
// pieces whose filter state matters most where a piece starts (a DC offset and a 20 Hz tone
// under loud and quiet noise, and gaps of silence the gates leave out), at a rate whose tenth
// of a second is not a whole number of frames: the figure is that of one meter over the whole,
// and the same on any number of threads.
TEST(Measure, LoudnessInPiecesIsThatOfOneMeterOverTheWhole)
{
    for (const int32_t rate : {11025, 44100, 48000}) {
        SCOPED_TRACE(rate);
        Signal signal;
        signal.rate = rate;
        signal.channels = 2;
        uint32_t state = 7;
        const size_t frames = size_t(rate) * 7 + 123;
        for (size_t i = 0; i < frames; ++i) {
            const double t = double(i) / rate;
            const bool gap = std::fmod(t, 1.7) > 1.3;
            const double level = std::fmod(t, 0.9) < 0.45 ? 0.6 : 0.02;
            for (int channel = 0; channel < 2; ++channel) {
                state = state * 1664525u + 1013904223u;
                const double noise = double(state >> 8) / double(1 << 24) - 0.5;
                const double x = 0.2 + 0.2 * std::sin(2 * std::numbers::pi * 20 * t) + level * noise;
                signal.samples.push_back(gap ? 0.0 : x * (channel == 0 ? 1.0 : 0.5));
            }
        }
        const double onePass = integratedLoudnessInOnePass(signal);
        const double inPieces = measureLevels(signal, DefaultQuietDb, 1).integratedLufs;
        // The weighting filter restarts in each piece: with this offset, about 0.002 LU. Blocks
        // out of step with the meter's own would be off by some hundredths.
        EXPECT_NEAR(inPieces, onePass, 0.005);
        for (const int threads : {3, 8})
            EXPECT_EQ(measureLevels(signal, DefaultQuietDb, threads).integratedLufs, inPieces);
    }
}

} // namespace
} // namespace kalvitone::mastering
