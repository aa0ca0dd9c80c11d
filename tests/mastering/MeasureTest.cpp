// The level measure against hand-worked figures: a steady 1 kHz sine at full scale in one channel
// is -3.01 LUFS (the K-weighting is 0 dB at 1 kHz), twice the energy in two channels 0 LUFS; the
// blocks that begin near the end of a sound reach into the silence after it, and a sound
// shorter than the 400 ms gating block is measured in that silence; a sine at a
// quarter of the rate sampled between its crests has its true peak 3 dB above its samples; and
// the true peak worked out in pieces equals that of one pass over the whole signal.

#include "mastering/Measure.h"
#include "mastering/TruePeak.h"

#include <gtest/gtest.h>
#include <soxr.h>

#include <cmath>
#include <numbers>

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

// The true peak of the whole signal oversampled in one pass.
double truePeakInOnePass(const Signal& signal)
{
    const int32_t factor = truePeakFactor(signal.rate);
    const std::vector<float> in(signal.samples.begin(), signal.samples.end());
    std::vector<float> out(in.size() * size_t(factor));
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    quality.passband_end = TruePeakPassband;
    size_t done = 0;
    soxr_oneshot(signal.rate, double(signal.rate) * factor, unsigned(signal.channels), in.data(),
                 signal.frames(), nullptr, out.data(), signal.frames() * size_t(factor), &done, &io, &quality,
                 nullptr);
    float peak = 0;
    for (size_t i = 0; i < done * size_t(signal.channels); ++i)
        peak = std::max(peak, std::fabs(out[i]));
    return decibels(peak);
}

TEST(Measure, TruePeakInPiecesEqualsOnePass)
{
    // Quiet noise over more than three pieces of 32768 frames, with a burst between crests
    // straddling the first piece boundary: its interpolated peak needs the frames before it.
    Signal signal;
    signal.rate = 44100;
    signal.channels = 2;
    uint32_t state = 1;
    for (size_t i = 0; i < 2 * 100000; ++i) {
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

} // namespace
} // namespace kalvitone::mastering
