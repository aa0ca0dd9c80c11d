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
// Devices: at most one open, for the format of the last play, opened with no allowed changes
// (SDL converts wherever the backend wants another format). A play of that format reuses it; a
// play of another format hands the old device to the service's closer thread and opens a new
// one. The closer also closes the device once it has been idle for IdleCloseDelay (no sound
// since then: ended, stopped or never started), so an idle program keeps no device, no audio
// thread and no stream on the sound server. Closing blocks for tens of milliseconds while SDL
// drains the device, which is why no play waits for it; the next play simply opens a device
// again (a few milliseconds). A driver that allows only one open device (SDL's dummy and disk
// drivers) makes a play wait for the closer when the old device is still being closed. The
// device buffer holds about 12 ms (128, 256 or 512 frames at 11025, 22050 or 44100 per second),
// which bounds the delay from play() to the first callback.
//
// Threads: besides the caller's thread and SDL's audio thread, the closer thread. The device
// (`device_`), the closer's work and the time of the last sound are guarded by `mutex_`; a
// thread that needs both takes `mutex_` before the device lock, never the other way round, and
// no device is closed and no reporter called while `mutex_` is held. SDL keeps its table of
// open devices without a lock of its own, so every open and close of a device also holds
// `deviceTable_` (taken after `mutex_`, never with the device lock held and never by the audio
// callback): a play that meets a close in progress waits for it, which happens only when the
// play comes at the moment an idle device is being closed.
//
// Failure: when the audio subsystem or a device cannot be opened, nothing plays, play() returns
// false and the failure reporter is called with DeviceFailureText and SDL's reason: once for
// every play that fails. After a failure the audio subsystem is shut down, so the next play
// starts it again and SDL chooses its driver afresh: a sound server started after the program
// is found without a restart.

#include "platform/WaveLayout.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kalvitone::platform {

class SoundService {
public:
    static constexpr const char* DeviceFailureText = "Could not open the sound device!";

    // message: DeviceFailureText; detail: why, in SDL's words.
    using FailureReporter = std::function<void(const std::string& message, const std::string& detail)>;

    explicit SoundService(FailureReporter reporter = {});
    ~SoundService(); // stops, closes the device, ends the closer and releases the audio subsystem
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

    // Devices open or still being closed: 0 or 1 once the closer is done. For tests and benchmarks.
    size_t openDevices() const;

    // How long a device stays open without sound before the closer closes it.
    static constexpr std::chrono::milliseconds IdleCloseDelay {2000};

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
    // With `mutex_` held: the device for the layout's format, opening one when there is none
    // (after handing a device of another format to the closer); false, with `failure` set to
    // SDL's reason, when none can be opened.
    bool openDeviceFor(const WaveLayout& layout, std::unique_lock<std::mutex>& lock, std::string& failure);
    // With `mutex_` held: hands the current device (if any) to the closer.
    void retireDevice();
    // With `mutex_` held: waits until the closer has closed every device handed to it.
    void waitForCloser(std::unique_lock<std::mutex>& lock);
    // With `mutex_` held: whether the current device's callback still has samples to hand on.
    bool playingLocked() const;
    void closerLoop();

    FailureReporter reporter_;
    mutable std::mutex mutex_;
    std::mutex deviceTable_;          // held around every SDL_OpenAudioDevice and SDL_CloseAudioDevice
    std::condition_variable wake_;    // the closer: work to do, or the service ends
    std::condition_variable drained_; // the closer has closed a device
    bool subsystemOpen_ = false;      // touched by the caller's thread only
    OpenDevice device_;               // the open device; id 0 when there is none
    std::chrono::steady_clock::time_point lastSound_; // the device last had (or was given) sound
    std::vector<OpenDevice> retired_; // devices for the closer to close, oldest first, all paused
    size_t closing_ = 0;              // devices the closer is closing right now
    bool ending_ = false;             // the closer closes what it has and ends
    // Read by the audio callback of `device_` only, under its device lock.
    PlaybackState state_;
    std::thread closer_; // last: starts once everything above exists
};

} // namespace kalvitone::platform
