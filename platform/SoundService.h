#pragma once
// SoundService: plays one complete wave image from memory through SDL's audio subsystem,
// asynchronously, once or looping until stopped, in the image's own format.
//
// Lifetime: the service does not copy the image. The bytes given to play() must stay alive and
// unchanged until stop() or the next play() has returned, or the service is destroyed. When
// stop() returns, the audio thread no longer reads them, so the caller may free them at once.
//
// Threads: play, stop, isPlaying and waitUntilFinished are called from one thread (the
// program's user-interface thread, or the tool's main thread). The audio callback runs on SDL's
// audio thread and touches nothing but `state_`, which both sides touch only while holding the
// device lock (SDL_LockAudioDevice; SDL holds it around every callback).
//
// Device: opened at the first play with the image's own format and no allowed changes, so SDL
// converts wherever the backend wants another format. It stays open: a later image of the same
// format reuses it, so the usual play path never waits for a device to close. An image of
// another format closes the old device and opens one for the new format. The device buffer
// holds about 12 ms (128, 256 or 512 frames at 11025, 22050 or 44100 per second), which bounds
// the delay from play() to the first callback. Between sounds the device stays paused (SDL
// feeds it silence).
//
// Failure: when the audio subsystem or a device cannot be opened, nothing plays, play() returns
// false and the failure reporter is called with DeviceFailureText and SDL's reason. It is called
// once; further failures stay silent until a device has opened again, so a user who presses
// Play repeatedly on a machine without sound sees one message, not one per press.

#include "platform/WaveLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kalvitone::platform {

class SoundService {
public:
    static constexpr const char* DeviceFailureText = "Could not open the sound device!";

    // message: DeviceFailureText; detail: why, in SDL's words.
    using FailureReporter = std::function<void(const std::string& message, const std::string& detail)>;

    explicit SoundService(FailureReporter reporter = {});
    ~SoundService(); // stops, closes the device and releases the audio subsystem
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // Stops whatever plays, then starts `image` (a complete RIFF/WAVE image of `length` bytes)
    // and returns at once. False, with nothing playing, when the image is no playable PCM wave
    // (readWaveLayout), holds no samples, or no device can be opened.
    bool play(const uint8_t* image, size_t length, bool loop);

    // Synchronous: when it returns, no callback reads the old image any more.
    void stop();

    // True from a successful play() until the last sample of a once-played image has been handed
    // to the device, or until stop().
    bool isPlaying() const;

    // Waits until the sound has ended and the device has had time to sound its last buffers;
    // true then. Polls `interrupted` (when given) every few milliseconds and, once it answers
    // true, stops the sound and returns false. A looping sound ends only by interruption.
    bool waitUntilFinished(const std::function<bool()>& interrupted = {});

    // Callbacks that have handed samples of the current image to the device since the last
    // play(): 0 until the first one has run. Lets a benchmark time play() to first callback.
    uint64_t deliveries() const;

private:
    // What the audio callback reads and writes. Guarded by the device lock.
    struct PlaybackState {
        const uint8_t* samples = nullptr; // the image's sample block; nullptr: nothing plays
        size_t length = 0;                // bytes in `samples`, whole frames, > 0 while playing
        size_t position = 0;              // next byte to hand on, < length
        bool loop = false;                // start again at 0 after the last byte
        uint8_t silence = 0;              // fills the rest of a buffer: 128 for 8-bit, else 0
        uint64_t deliveries = 0;
    };

    static void fill(void* service, uint8_t* out, int bytes);
    bool openDeviceFor(const WaveLayout& layout);
    void closeDevice();
    void reportFailure(const std::string& detail);

    FailureReporter reporter_;
    bool subsystemOpen_ = false;
    bool failureReported_ = false;
    uint32_t device_ = 0; // SDL_AudioDeviceID; 0 while none is open
    uint32_t deviceRate_ = 0;
    uint16_t deviceChannels_ = 0;
    uint16_t deviceBits_ = 0;
    uint32_t deviceFrames_ = 0; // frames per device buffer
    PlaybackState state_;
};

} // namespace kalvitone::platform
