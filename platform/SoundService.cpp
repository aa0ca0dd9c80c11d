#include "platform/SoundService.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace kalvitone::platform {

namespace {

// Frames per device buffer: the power of two nearest above rate / 100, about 12 ms at the
// program's three rates. Short enough that a sound starts quickly after Play, long enough that
// a sound server on a busy machine does not run dry.
uint32_t bufferFrames(uint32_t rate)
{
    uint32_t frames = 64;
    while (frames < rate / 100 && frames < 8192)
        frames *= 2;
    return frames;
}

constexpr auto PollInterval = std::chrono::milliseconds(5);

} // namespace

SoundService::SoundService(FailureReporter reporter)
    : reporter_(std::move(reporter)), closer_([this] { closerLoop(); })
{
}

SoundService::~SoundService()
{
    stop();
    {
        std::lock_guard lock(mutex_);
        retireDevice();
        ending_ = true;
    }
    wake_.notify_all();
    closer_.join();
    if (subsystemOpen_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundService::play(const uint8_t* image, size_t length, bool loop)
{
    stop();
    const std::optional<WaveLayout> layout = readWaveLayout(image, length);
    if (!layout || layout->sampleBytes == 0)
        return false;
    std::string failure;
    {
        std::unique_lock lock(mutex_);
        if (openDeviceFor(*layout, lock, failure)) {
            SDL_LockAudioDevice(device_.id);
            state_.samples = layout->samples;
            state_.length = layout->sampleBytes;
            state_.position = 0;
            state_.loop = loop;
            state_.silence = layout->bits == 8 ? 0x80 : 0x00;
            state_.deliveries = 0;
            SDL_UnlockAudioDevice(device_.id);
            SDL_PauseAudioDevice(device_.id, 0);
            lastSound_ = std::chrono::steady_clock::now();
            return true;
        }
    }
    // Called without the lock: the reporter may show a message box and run a message loop.
    if (reporter_)
        reporter_(DeviceFailureText, failure);
    return false;
}

void SoundService::stop()
{
    std::lock_guard lock(mutex_);
    if (device_.id == 0)
        return;
    // Once the lock is released no callback can see the old image: the next one finds no
    // samples and delivers silence. Pausing afterwards only saves the callback's work.
    SDL_LockAudioDevice(device_.id);
    state_.samples = nullptr;
    state_.length = 0;
    state_.position = 0;
    SDL_UnlockAudioDevice(device_.id);
    SDL_PauseAudioDevice(device_.id, 1);
    lastSound_ = std::chrono::steady_clock::now();
}

bool SoundService::playingLocked() const
{
    if (device_.id == 0)
        return false;
    SDL_LockAudioDevice(device_.id);
    const bool playing = state_.samples != nullptr;
    SDL_UnlockAudioDevice(device_.id);
    return playing;
}

bool SoundService::isPlaying() const
{
    std::lock_guard lock(mutex_);
    return playingLocked();
}

uint64_t SoundService::deliveries() const
{
    std::lock_guard lock(mutex_);
    if (device_.id == 0)
        return 0;
    SDL_LockAudioDevice(device_.id);
    const uint64_t count = state_.deliveries;
    SDL_UnlockAudioDevice(device_.id);
    return count;
}

size_t SoundService::openDevices() const
{
    std::lock_guard lock(mutex_);
    return (device_.id != 0 ? 1 : 0) + retired_.size() + closing_;
}

bool SoundService::waitUntilFinished(const std::function<bool()>& interrupted)
{
    while (isPlaying()) {
        if (interrupted && interrupted()) {
            stop();
            return false;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    std::chrono::milliseconds drain {0};
    {
        std::lock_guard lock(mutex_);
        if (device_.id == 0)
            return true;
        // The last samples are still in the device's buffers: SDL's, and the backend's behind
        // it. Three buffers' time lets them sound before the caller goes on (or exits).
        drain = std::chrono::milliseconds(3000ull * device_.frames / device_.rate + 20);
    }
    const auto until = std::chrono::steady_clock::now() + drain;
    while (std::chrono::steady_clock::now() < until) {
        if (interrupted && interrupted())
            break;
        std::this_thread::sleep_for(PollInterval);
    }
    std::lock_guard lock(mutex_);
    if (device_.id != 0)
        SDL_PauseAudioDevice(device_.id, 1);
    return true;
}

void SoundService::fill(void* service, uint8_t* out, int bytes)
{
    // Runs on the audio thread with the device lock held.
    PlaybackState& s = static_cast<SoundService*>(service)->state_;
    const size_t wanted = size_t(bytes);
    size_t done = 0;
    while (done < wanted && s.samples != nullptr) {
        const size_t n = std::min(wanted - done, s.length - s.position);
        std::memcpy(out + done, s.samples + s.position, n);
        done += n;
        s.position += n;
        if (s.position == s.length) {
            s.position = 0;
            if (!s.loop)
                s.samples = nullptr;
        }
    }
    if (done > 0)
        ++s.deliveries;
    std::memset(out + done, s.silence, wanted - done);
}

bool SoundService::openDeviceFor(const WaveLayout& layout, std::unique_lock<std::mutex>& lock,
                                 std::string& failure)
{
    const auto sameFormat = [&layout](const OpenDevice& open) {
        return open.rate == layout.rate && open.channels == layout.channels && open.bits == layout.bits;
    };
    if (device_.id != 0 && sameFormat(device_))
        return true;
    retireDevice();
    // A device of this format that the closer has not yet begun to close is taken back: formats
    // that change faster than devices close cannot pile up devices.
    const auto waiting = std::find_if(retired_.begin(), retired_.end(), sameFormat);
    if (waiting != retired_.end()) {
        device_ = *waiting;
        retired_.erase(waiting);
        wake_.notify_all();
        return true;
    }

    if (!subsystemOpen_) {
        // The audio subsystem brings SDL's event subsystem, which would otherwise catch SIGINT
        // and SIGTERM for an event queue nobody reads: the program could no longer be ended
        // by a signal, and the tool's own handlers would be bypassed.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
            return false;
        }
        subsystemOpen_ = true;
    }

    SDL_AudioSpec wanted {};
    wanted.freq = int(layout.rate);
    wanted.format = layout.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    wanted.channels = uint8_t(layout.channels);
    wanted.samples = uint16_t(bufferFrames(layout.rate));
    wanted.callback = &SoundService::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // No allowed changes: the callback always hands on the image's own bytes, and SDL converts
    // behind it where the backend needs another format.
    const auto openDevice = [&] {
        std::lock_guard table(deviceTable_);
        return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    };
    SDL_AudioDeviceID id = openDevice();
    if (id == 0 && retired_.size() + closing_ > 0) {
        // Some drivers (the dummy and disk drivers among them) allow one open device only:
        // then this play waits until the closer has closed the old one.
        waitForCloser(lock);
        id = openDevice();
    }
    if (id == 0) {
        failure = SDL_GetError();
        // Start afresh at the next play, so that SDL chooses its driver again: a sound server
        // that was missing may have started since. No device is open or closing now.
        waitForCloser(lock);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemOpen_ = false;
        return false;
    }
    device_ = {id, layout.rate, layout.channels, layout.bits, obtained.samples};
    wake_.notify_all(); // the closer watches the new device for idleness
    return true;
}

void SoundService::retireDevice()
{
    if (device_.id == 0)
        return;
    // Paused first, under SDL's device lock: no callback of the old device runs after this, so
    // `state_` belongs to the next device alone.
    SDL_PauseAudioDevice(device_.id, 1);
    retired_.push_back(device_);
    device_ = {};
    wake_.notify_all();
}

void SoundService::waitForCloser(std::unique_lock<std::mutex>& lock)
{
    drained_.wait(lock, [this] { return retired_.empty() && closing_ == 0; });
}

void SoundService::closerLoop()
{
    // How often an open device is looked at while it might become idle. A device closes between
    // IdleCloseDelay and IdleCloseDelay + IdleCheck after its last sound.
    constexpr auto IdleCheck = std::chrono::milliseconds(250);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!retired_.empty()) {
            const uint32_t id = retired_.front().id; // the one retired longest ago
            retired_.erase(retired_.begin());
            ++closing_;
            lock.unlock();
            {
                std::lock_guard table(deviceTable_);
                SDL_CloseAudioDevice(id); // blocks while SDL drains the device and ends its thread
            }
            lock.lock();
            --closing_;
            drained_.notify_all();
            continue;
        }
        if (ending_)
            return;
        if (device_.id == 0) {
            wake_.wait(lock); // nothing open: sleeps until a device opens or the service ends
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (playingLocked())
            lastSound_ = now;
        else if (now - lastSound_ >= IdleCloseDelay) {
            retireDevice();
            continue;
        }
        wake_.wait_for(lock, IdleCheck);
    }
}

} // namespace kalvitone::platform
