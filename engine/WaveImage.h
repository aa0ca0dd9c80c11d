#pragma once
// WaveImage: a complete PCM Wave file in one block of memory, what is played, copied to the
// clipboard and exported. Its length is its RIFF size field plus 8.
//
//   offset  size  field
//        0     4  "RIFF"
//        4     4  36 + dataBytes
//        8     4  "WAVE"
//       12     4  "fmt "
//       16     4  16
//       20     2  1 (PCM)
//       22     2  channels: 1 when mono, else 2
//       24     4  sample rate
//       28     4  rate * block align
//       32     2  block align = channels * bytes per sample
//       34     2  bits: 8 or 16
//       36     4  "data"
//       40     4  dataBytes
//       44        frames of block align bytes; 8-bit unsigned (128 silence) or 16-bit signed;
//                 left sample first in two-channel frames. No pad byte after odd data.
//
// Settings a document may carry beyond the controls' ranges: mono counts as a flag (any
// non-zero value: one channel); a sampleFormat of 1 or more gives 16 bits, 0 or less 8 bits;
// stereoDirection is limited to -90..90. A sample value beyond what the volume stage leaves
// (+-32752) is clamped to the sample format's range instead of wrapping.

#include "engine/LevelCurve.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kalvitone {

constexpr size_t WaveHeaderSize = 44;
constexpr int32_t MaxStereoDirection = 90; // degrees either way

struct WaveImage {
    std::vector<uint8_t> bytes; // the whole file, header included
};

// Stereo placement for a direction in degrees and a sample rate: channel gains (levels on the
// 32768 scale) and channelDelay, a signed even count of slots (positive: the left channel starts
// late; negative: the right one). Slot k is data byte k at 8 bits, word k at 16 bits; slot 2i
// is the left sample of frame i. Direction 0 gives 32767, 32767, 0.
struct StereoPlacement {
    int32_t leftGain;
    int32_t rightGain;
    int32_t channelDelay;
};
StereoPlacement stereoPlacement(int32_t direction, int32_t rate);

// The shape of the image buildWaveImage makes for `sound` from a buffer `length` samples long
// (a render's is sampleCount(sound)): what its header says, and the frames of its data.
struct WaveShape {
    int32_t channels;       // 1 when mono, else 2
    int32_t rate;           // sampleRate(sound)
    int32_t bytesPerSample; // 1: 8-bit unsigned, 2: 16-bit signed
    size_t frames;          // `length`, and for two channels |channelDelay| more
};
WaveShape waveShape(const SoundParameters& sound, size_t length);

// The sample values at which the samples of each channel of an image built for `sound` are
// clipped, as the image stores them (0..255 at 8 bits, -32768..32767 at 16). With Boost the
// volume stage clips at +-BoostClip, so the levels are what those values become in the
// channel; otherwise only the image clamps, at the ends of its sample format. A channel that
// Boost's clip level cannot move off silence (8-bit stereo aimed fully away) keeps the ends.
// channels[1] is meaningful only for a two-channel image.
struct ChannelClipLevels {
    int32_t low;  // a sample at or below this is clipped
    int32_t high; // a sample at or above this is clipped
};
struct ImageClipLevels {
    ChannelClipLevels channels[2];
};
ImageClipLevels imageClipLevels(const SoundParameters& sound);

// Builds the image for the finished buffer with the mono, stereoDirection and sampleFormat of
// `sound`, at sampleRate(sound); the buffer's length is the frame count of one channel (two
// channels add |channelDelay| frames). Empty when the block cannot be allocated. Does not
// change the buffer.
std::unique_ptr<WaveImage> buildWaveImage(const SampleBuffer& buffer, const SoundParameters& sound);

// The same image, built in the storage of `recycled` (an image nothing reads any more) where
// it is large enough; otherwise that storage is freed before the new block is allocated, so
// that the two are never held at once. `recycled` may be empty.
std::unique_ptr<WaveImage> buildWaveImage(const SampleBuffer& buffer, const SoundParameters& sound,
                                          std::unique_ptr<WaveImage> recycled);

} // namespace kalvitone
