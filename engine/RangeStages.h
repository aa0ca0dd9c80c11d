#pragma once
// The stages after the tones cut into ranges of samples, so that one render can run them on
// several threads at once (RenderPipeline.cpp) and give exactly what the whole stages in
// Effects.h give. Each function or step changes only the samples of its own range; what a
// range needs from beyond its ends is said with it, and the render keeps the order those needs
// set (a step that reads other ranges' samples runs only after the steps that change them).

#include "engine/LevelCurve.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalvitone {

// The noise of samples first..last-1, drawing as the whole stage does from `start`, the
// generator's state at the start of the sound: the draws before the range and in the smoothing
// margins around it are jumped over or repeated (randomJump), never taken from a shared state.
// Reads no other sample. Acts only when noiseOn.
void applyNoiseRange(SampleBuffer& buffer, const SoundParameters& sound, uint32_t start, size_t first,
                     size_t last);
// The generator's state after the noise of a whole sound of n samples drew from `start`.
uint32_t stateAfterNoise(const SoundParameters& sound, uint32_t start, size_t n);

// The envelope of samples first..last-1 (acts only when envelopeOn). Reads no other sample.
void applyEnvelopeRange(SampleBuffer& buffer, const SoundParameters& sound, size_t first, size_t last);

// The echoes, which read the faded dry sound up to the furthest echo before each sample. Use:
// copyDry for every range (the faded dry sound into a buffer of the sound's length, before any
// echo is added), then, if separable(the largest of copyDry's peaks), add for every range;
// otherwise applyEcho on the whole buffer (a document's extreme levels, very short sounds).
class EchoRanges {
public:
    EchoRanges(const SoundParameters& sound, size_t n);
    bool any() const { return !gains_.empty(); }
    // dry[first..last-1] = the samples, faded at the ends of the sound; returns their peak
    // magnitude (before the fade).
    int64_t copyDry(const SampleBuffer& buffer, size_t first, size_t last, int32_t* dry) const;
    bool separable(int64_t dryPeak);
    // Adds every echo to samples first..last-1 from the whole dry copy.
    void add(SampleBuffer& buffer, const int32_t* dry, size_t first, size_t last) const;

private:
    int64_t n_;
    int64_t delay_;
    std::vector<int32_t> gains_;
    int64_t dryPeak_ = 0;
};

// smoothSamples in ranges: `passes` unsmoothed values beyond each end of a range are read, so
// the constructor (on one thread, after every earlier stage) silences the ends as smoothSamples
// does and keeps those values of every range; then smooth(r) for each range (any threads).
class SmoothingRanges {
public:
    // `bounds`: the ranges' edges, ascending from 0 to buffer.size().
    SmoothingRanges(SampleBuffer& buffer, int32_t passes, const std::vector<size_t>& bounds);
    void smooth(int r);

private:
    // `peak`: at least every magnitude the range's passes see.
    template <typename Value>
    void smoothAs(size_t first, size_t last, const int32_t* before, const int32_t* after, int64_t peak);

    SampleBuffer& buffer_;
    size_t passes_ = 0;
    std::vector<size_t> bounds_;
    // For range r: the values of max(bounds[r] - passes, 0) .. bounds[r], then those of
    // bounds[r + 1] .. min(bounds[r + 1] + passes, n), from margins_[marginStart_[r]] on.
    std::vector<int32_t> margins_;
    std::vector<size_t> marginStart_;
};

} // namespace kalvitone
