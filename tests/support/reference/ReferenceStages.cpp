/*
 * Renders the global soundParameters into samples and packs samples into a wave image.
 * renderSamples fills expandedWave, sums the tones into a zeroed buffer and passes that buffer
 * through the effect stages, which change it in place. waveImageBytes is a separate step that
 * takes the finished buffer but reads the rate, format and stereo settings from the same global,
 * so these must not change between the two calls.
 */
#include "ReferenceStages.h"

#include "engine/Effects.h"
#include "engine/Oscillator.h"
#include "engine/WaveImage.h"
#include "model/Random.h"
#include "program/ProgramSound.h"

#include <algorithm>
#include <limits>

namespace kalvitone::reference {

std::array<int32_t, 4096> expandedWave {};

namespace {

int32_t advancePhase(int32_t phase, int64_t advance)
{
    // Adding as uint32 wraps modulo 2^32, where a signed sum could overflow, which is undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(phase) + static_cast<uint32_t>(advance));
}

// Takes 64 bits so that the magnitude of the lowest int32 value, 2147483648, still fits.
int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

} // namespace

void expandWaveTable()
{
    const auto& points = soundParameters.waveTable.values;
    for (int32_t j = 0; j < 4096; ++j) {
        // The 64 points are spread over 4096 entries, 64 to a point: the high bits of j pick the
        // point and the low six the place between it and the next. Points 0 and 6400 give 3200 at
        // j = 32.
        const int32_t k = j >> 6;
        const int64_t f = j & 63;
        const int64_t from = points[k];
        // The mask joins the last point to the first, which makes the wave cyclic.
        const int64_t to = points[(k + 1) & 63];
        expandedWave[j] = static_cast<int32_t>(from + (((to - from) * f) >> 6));
    }
}

int32_t waveAt(int32_t& phase, int32_t period)
{
    // The reduced phase is written back to the caller, so it carries on from there. `period` must
    // be positive, since it is a divisor below.
    if (phase > period) {
        phase -= period;
        // Handles steps longer than a period, leaving 1..period: with period 100, phase 350
        // becomes 250, then 249 % 100 + 1 = 50.
        if (phase > period)
            phase = (phase - 1) % period + 1;
    }
    const int64_t index = (int64_t(phase) * 4096) / period;
    // The mask turns index 4096, reached when phase equals period, into 0, and brings negative
    // indices into the table.
    return expandedWave[static_cast<size_t>(index & 4095)];
}

void addTone(SampleBuffer& buffer, int32_t period, int32_t amplitude)
{
    const int64_t advance = soundParameters.baseFrequency;
    int32_t phase = 0;
    for (int32_t& sample : buffer) {
        // Saturates after each tone, so once a sum clips, the order in which tones are added
        // affects the result.
        sample = saturate32(sample + scaleByLevel(waveAt(phase, period), amplitude));
        phase = advancePhase(phase, advance);
    }
}

void addModulatedTone(SampleBuffer& buffer, int32_t period, int32_t amplitude)
{
    const SoundParameters& p = soundParameters;
    const int32_t n = static_cast<int32_t>(buffer.size());
    const int64_t base = p.baseFrequency;
    const int64_t minStep = saturate32(base * p.fmMinPercent / 100);
    // Negative when the maximum percentage is below the minimum. With base 440 and 50 to 200
    // percent, minStep is 220 and span 660.
    const int64_t span = saturate32(base * p.fmMaxPercent / 100 - minStep);
    // Divides by the multiple of 11025 Hz, so the swing keeps its speed in time at higher rates.
    // The rate must be at least 11025, or the divisor is 0.
    int64_t autoStep = int64_t(p.fmAutoRate) / (sampleRate(soundParameters) / 11025);
    int64_t autoPosition = 0;
    int32_t phase = 0;
    for (int32_t i = 0; i < n; ++i) {
        buffer[i] = saturate32(buffer[i] + scaleByLevel(waveAt(phase, period), amplitude));
        int32_t e = p.fmTable.valueAt(i, n);
        if (p.fmLogOn)
            e = levelCurve(e);
        // A curve value of 16384 adds the whole span.
        int64_t h = saturate32((int64_t(e) * span) >> 14);
        if (p.fmAutoOn) {
            // The swing scales h up and down: with a range of 32768, position 2048 gives swing
            // 2048, and h grows by half.
            const int64_t swing = saturate32((int64_t(p.fmAutoRange) * autoPosition) >> 15);
            h = saturate32(h + ((swing * h) >> 12));
            // Sets the sign of the step instead of flipping it, so a position still beyond the
            // bound on the next sample keeps heading back.
            if (autoPosition > 4096)
                autoStep = -magnitude(autoStep);
            else if (autoPosition < -4096)
                autoStep = magnitude(autoStep);
            autoPosition += autoStep;
        }
        phase = advancePhase(phase, h + minStep);
    }
}

void multiplySamples(SampleBuffer& buffer, const SampleBuffer& factors)
{
    // Samples beyond the shorter buffer stay unchanged.
    const size_t n = std::min(buffer.size(), factors.size());
    for (size_t i = 0; i < n; ++i)
        buffer[i] = saturate32(scaleByLevel(buffer[i], factors[i]));
}

void smoothSamples(SampleBuffer& buffer, int32_t passes)
{
    const size_t n = buffer.size();
    // Clears up to three samples at each end, even with zero passes; `k < n` keeps shorter buffers
    // in bounds.
    for (size_t k = 0; k < 3 && k < n; ++k) {
        buffer[k] = 0;
        buffer[n - 1 - k] = 0;
    }
    if (n < 3)
        return;
    passes = std::clamp(passes, 0, MaxSmoothingPasses);
    SampleBuffer scratch(n);
    for (int32_t pass = 0; pass < passes; ++pass) {
        // Weights of 1, 2, 1 over 4: neighbours 0 and 0 around 400 give 200. Results go to scratch
        // so that each average sees only the previous pass, and the end samples stay 0.
        for (size_t k = 1; k + 1 < n; ++k)
            scratch[k] =
                static_cast<int32_t>((int64_t(buffer[k - 1]) + 2 * int64_t(buffer[k]) + buffer[k + 1]) >> 2);
        std::copy(scratch.begin() + 1, scratch.end() - 1, buffer.begin() + 1);
    }
}

void fadeEdges(SampleBuffer& buffer)
{
    const int64_t n = static_cast<int64_t>(buffer.size());
    // In a buffer shorter than twice FadeLength the two fades overlap, and samples in the overlap
    // are scaled twice.
    for (int32_t k = 0; k < FadeLength; ++k) {
        const int32_t g = levelCurve(1016 * k);
        if (k < n)
            buffer[k] = static_cast<int32_t>(scaleByLevel(buffer[k], g));
        if (n - 1 - k >= 0)
            buffer[n - 1 - k] = static_cast<int32_t>(scaleByLevel(buffer[n - 1 - k], g));
    }
}

void applyNoise(SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    if (!p.noiseOn)
        return;
    const int64_t mix = p.noiseMix;
    // A random value of 16384 gives exactly this factor. With mix 8192 it is 24576, and a random
    // value of 0 gives 20480.
    const int64_t base = 32768 - mix;
    SampleBuffer noiseFactors(buffer.size());
    int32_t held = 0;
    int64_t counter = 0;
    for (int32_t& factor : noiseFactors) {
        if (counter == 0) {
            const int64_t r = nextRandom();
            held = saturate32(((r - 16384) * mix + base * 32768) >> 15);
        }
        factor = held;
        // Holds each value for noiseRate + 1 samples: a rate of 3 gives runs of four. Zero or less
        // draws anew for every sample.
        if (++counter > p.noiseRate)
            counter = 0;
    }
    // This also clears the outermost factors before its passes, so the sound is damped at both
    // ends.
    smoothSamples(noiseFactors, p.noiseFilter);
    multiplySamples(buffer, noiseFactors);
}

void applyEnvelope(SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    if (!p.envelopeOn)
        return;
    const int32_t n = static_cast<int32_t>(buffer.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t g = levelCurve(p.envelopeTable.valueAt(i, n));
        buffer[i] = saturate32(scaleByLevel(buffer[i], g));
    }
}

void applyEcho(SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    const int64_t n = static_cast<int64_t>(buffer.size());
    const int64_t delay = int64_t(sampleRate(soundParameters)) * p.echoDelayMs / 1000;
    const int64_t count = std::min<int64_t>(p.echoCount, MaxEchoCount);
    // A negative delay would index before the buffer. Zero passes, and the echoes then add to the
    // sound in place.
    if (delay < 0 || count <= 0)
        return;
    // Echoes are taken from this copy, not from the buffer being written, so they do not feed on
    // one another. Only the copy is faded.
    SampleBuffer echoSource = buffer;
    fadeEdges(echoSource);
    const int64_t mix = p.echoMix;
    int64_t gain = mix;
    for (int64_t k = 1; k <= count; ++k) {
        const int64_t offset = k * delay;
        // Echoes are cut at the end of the buffer; an offset of n or more adds nothing.
        for (int64_t j = 0; j < n - offset; ++j)
            buffer[offset + j] = saturate32(buffer[offset + j] + scaleByLevel(echoSource[j], gain));
        // Each echo is weaker by the same ratio: a mix of 16384 gives gains 16384, 8192, 4096.
        gain = saturate32((mix * gain) >> 15);
    }
}

void applyDistortion(SampleBuffer& buffer)
{
    for (int32_t& sample : buffer)
        sample = levelCurve(sample);
}

void normalizePeak(SampleBuffer& buffer)
{
    int64_t peak = 0;
    for (const int32_t sample : buffer)
        peak = std::max(peak, magnitude(sample));
    // Silence has no peak to scale to, and the division below would be by zero.
    if (peak == 0)
        return;
    for (int32_t& sample : buffer)
        sample = static_cast<int32_t>(int64_t(sample) * MaxLevel / peak);
}

void applyVolume(SampleBuffer& buffer, int32_t level)
{
    const int64_t g = levelCurve(level);
    for (int32_t& sample : buffer) {
        // The boosted branch shifts by 13, so a gain of 8192 leaves a sample unchanged and 16384
        // doubles it before the clip.
        if (soundParameters.boostOn)
            sample = static_cast<int32_t>(std::clamp<int64_t>((sample * g) >> 13, -BoostClip, BoostClip));
        else
            sample = saturate32(scaleByLevel(sample, g));
    }
}

SampleBuffer renderSamples()
{
    const SoundParameters& p = soundParameters;
    const int32_t n = sampleCount(soundParameters);
    const int32_t rate = sampleRate(soundParameters);
    SampleBuffer buffer(static_cast<size_t>(n), 0);

    expandWaveTable();
    // One choice serves the base tone and the harmonics, so frequency modulation moves them
    // together.
    const auto addOneTone = p.fmOn ? addModulatedTone : addTone;
    addOneTone(buffer, rate, MaxLevel);
    for (int32_t i = 0; i < HarmonicCount; ++i) {
        if (!p.harmonicOn[i])
            continue;
        const int32_t period = harmonicPeriod(p.harmonicMultiplier[i], rate);
        // A period of zero or less is skipped because waveAt divides by it.
        if (period > 0)
            addOneTone(buffer, period, levelCurve(p.harmonicVolume[i]));
    }
    // Noise and envelope test their own switches; echo, filter and distortion are tested here.
    applyNoise(buffer);
    applyEnvelope(buffer);
    if (p.echoOn)
        applyEcho(buffer);
    if (p.outputFilterOn)
        smoothSamples(buffer, p.outputFilter);
    if (p.distortionOn)
        applyDistortion(buffer);
    // Must follow the stages that change the level and precede the volume, which then acts on a
    // known peak. The fade comes last, so nothing rescales the edges after it.
    normalizePeak(buffer);
    applyVolume(buffer, p.volume);
    fadeEdges(buffer);
    return buffer;
}

namespace {

void appendLe(std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int k = 0; k < count; ++k)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// The array of five admits four-letter literals and leaves their terminator unwritten.
void appendText(std::vector<uint8_t>& bytes, const char (&text)[5])
{
    for (int k = 0; k < 4; ++k)
        bytes.push_back(static_cast<uint8_t>(text[k]));
}

} // namespace

// Built frame by frame and channel by channel, where the engine writes slots: channel c's sample
// in frame f is buffer[f - late(c)] when that index lies in the buffer and silence otherwise.
// The late channel starts |channelDelay| / 2 frames late, and the data holds |channelDelay|
// frames more than the buffer, so its last |channelDelay| / 2 frames are silence in both.
// The placement's gains and delay are the engine's (stereoPlacement, held to a table of its own).
std::vector<uint8_t> waveImageBytes(const SampleBuffer& buffer)
{
    const SoundParameters& p = soundParameters;
    const int64_t rate = sampleRate(soundParameters);
    const int64_t n = static_cast<int64_t>(buffer.size());
    const bool sixteenBits = p.sampleFormat >= 1;

    struct Channel {
        int64_t late; // frames before its first sample
        int64_t gain; // 8 bits in two channels only: (v * gain) >> 16
    };
    std::vector<Channel> channels;
    int64_t frames = n;
    if (p.mono != 0) {
        channels = {{0, 0}};
    } else {
        const StereoPlacement placement = stereoPlacement(p.stereoDirection, rate);
        const int64_t delay = placement.channelDelay;
        channels = {{delay > 0 ? delay / 2 : 0, placement.leftGain},
                    {delay < 0 ? -delay / 2 : 0, placement.rightGain}};
        // With n = 100 and delay 10 there are 110 frames: left sounds in frames 5..104, right in
        // 0..99.
        frames = n + (delay < 0 ? -delay : delay);
    }
    const int64_t channelCount = static_cast<int64_t>(channels.size());
    const int64_t bytesPerSample = sixteenBits ? 2 : 1;
    const int64_t dataBytes = frames * channelCount * bytesPerSample;

    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(44 + dataBytes));
    appendText(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    appendLe(bytes, static_cast<uint32_t>(36 + dataBytes), 4);
    appendText(bytes, "WAVE");
    appendText(bytes, "fmt ");
    appendLe(bytes, 16, 4);
    appendLe(bytes, 1, 2);
    appendLe(bytes, static_cast<uint32_t>(channelCount), 2);
    appendLe(bytes, static_cast<uint32_t>(rate), 4);
    appendLe(bytes, static_cast<uint32_t>(rate * channelCount * bytesPerSample), 4);
    appendLe(bytes, static_cast<uint32_t>(channelCount * bytesPerSample), 2);
    appendLe(bytes, static_cast<uint32_t>(8 * bytesPerSample), 2);
    appendText(bytes, "data");
    appendLe(bytes, static_cast<uint32_t>(dataBytes), 4);

    for (int64_t f = 0; f < frames; ++f) {
        for (const Channel& c : channels) {
            const int64_t i = f - c.late;
            const bool sounding = i >= 0 && i < n;
            const int64_t v = sounding ? buffer[static_cast<size_t>(i)] : 0;
            if (sixteenBits) {
                // Clamping first stops loud samples from wrapping in the 16-bit cast, which keeps
                // negatives in two's complement.
                appendLe(bytes, static_cast<uint16_t>(std::clamp<int64_t>(v, -32768, 32767)), 2);
            } else {
                const int64_t scaled = channelCount == 2 ? (v * c.gain) >> 16 : v;
                // Eight-bit samples are unsigned around 128: -32768 becomes 0, silence 128 and
                // 32767 255.
                bytes.push_back(static_cast<uint8_t>(std::clamp<int64_t>((scaled + 32768) >> 8, 0, 255)));
            }
        }
    }
    return bytes;
}

} // namespace kalvitone::reference
