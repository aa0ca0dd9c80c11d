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
// Devices: one per image format (rate, channels, bits), opened at the first play of that format
// with no allowed changes, so SDL converts wherever the backend wants another format. Every
// device stays open, paused, until the service is destroyed: a later image of a format seen
// before reuses its device, and no play ever waits for a device to close (closing one blocks
// for tens of milliseconds while SDL drains it). The program makes at most twelve formats
// (two sample sizes, two channel counts, three rates), so at most twelve devices. A driver that
// allows only one open device (SDL's dummy and disk drivers) gets the old device closed when
// a new format comes, on that play's path. The device buffer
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
#include <vector>

namespace kalvitone::platform {

class SoundService {
public:
    static constexpr const char* DeviceFailureText = "Could not open the sound device!";

    // message: DeviceFailureText; detail: why, in SDL's words.
    using FailureReporter = std::function<void(const std::string& message, const std::string& detail)>;

    explicit SoundService(FailureReporter reporter = {});
    ~SoundService(); // stops, closes every device and releases the audio subsystem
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

    // One open device of one format.
    struct OpenDevice {
        uint32_t id = 0; // SDL_AudioDeviceID
        uint32_t rate = 0;
        uint16_t channels = 0;
        uint16_t bits = 0;
        uint32_t frames = 0; // frames per device buffer
    };

    static void fill(void* service, uint8_t* out, int bytes);
    // The open device for the layout's format, opening it when there is none; nullptr on failure.
    const OpenDevice* deviceFor(const WaveLayout& layout);
    void closeDevices();
    void reportFailure(const std::string& detail);

    FailureReporter reporter_;
    bool subsystemOpen_ = false;
    bool failureReported_ = false;
    std::vector<OpenDevice> devices_; // every device opened so far, all paused but `device_`
    uint32_t device_ = 0;             // the device of the last play; 0 before the first
    uint32_t deviceRate_ = 0;
    uint32_t deviceFrames_ = 0;
    // Shared by all devices: only the device of the last play is ever unpaused, and a paused
    // device runs no callback (SDL checks the pause flag under the same device lock).
    PlaybackState state_;
};

} // namespace kalvitone::platform
