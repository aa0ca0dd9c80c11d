#pragma once
// Turns a finished sound, the complete RIFF/WAVE image the engine builds, into the bytes of an
// audio file of another format, in memory: the window's encoder (a SoundEncoder,
// output/SoundEncoder.h) for the one route to a file (files/SoundFile.h), and the encoder
// helper's work for the tool.
//
//   Wave        the image itself, unchanged
//   FLAC        lossless: decoding gives exactly the image's samples; 8- and 16-bit images
//               become 16-bit FLAC (8-bit samples widened by 256, which every common player
//               loads; some load 8-bit FLAC as empty), 24-bit images 24-bit FLAC
//   Ogg Vorbis  lossy, variable bit rate at OggVorbisQuality
//
// Every format keeps the image's sample rate and channel count. Both carry an ENCODER tag
// (libsndfile's "software" comment, "Kalvitone VERSION") and the title given as TITLE.
// Images of 24-bit PCM or 32-bit float samples (what mastering/WaveFile.h writes) are read
// with libsndfile; a float image can go to Ogg Vorbis only. The encoders are libsndfile's,
// writing through its virtual I/O into a growing buffer; no file is touched here.
// Keeps no state between calls.

#include "engine/WaveImage.h"
#include "output/AudioFormat.h"
#include "output/SoundEncoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvitone::platform {

// Vorbis quality on libsndfile's scale, 0 (smallest) to 1 (best). At 0.6 the default sound at
// 16 bits, 44.1 kHz mono takes about 90 kbit/s with the coding noise 40 dB below the sound.
// Every file also carries about 4 KB of Vorbis set-up headers, so short 8-bit sounds come out
// smaller as FLAC.
constexpr double OggVorbisQuality = 0.6;

// Encodes the `length` bytes at `image`, a PCM wave as platform/WaveLayout.h reads it (the
// engine's images always are). An image with no frames gives a valid file with no samples.
// Fails with a reason for an image that is no playable PCM wave, when the encoder refuses the
// layout, or when memory runs out.
EncodeResult encodeAudio(const uint8_t* image, size_t length, AudioFormat format,
                         const std::string& title = {});
EncodeResult encodeAudio(const WaveImage& image, AudioFormat format, const std::string& title = {});

} // namespace kalvitone::platform
