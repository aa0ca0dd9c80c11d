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

SoundService::SoundService(FailureReporter reporter) : reporter_(std::move(reporter)) {}

SoundService::~SoundService()
{
    closeDevices();
    if (subsystemOpen_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundService::play(const uint8_t* image, size_t length, bool loop)
{
    stop();
    const std::optional<WaveLayout> layout = readWaveLayout(image, length);
    if (!layout || layout->sampleBytes == 0)
        return false;
    const OpenDevice* device = deviceFor(*layout);
    if (!device)
        return false;
    device_ = device->id;
    deviceRate_ = device->rate;
    deviceFrames_ = device->frames;

    SDL_LockAudioDevice(device_);
    state_.samples = layout->samples;
    state_.length = layout->sampleBytes;
    state_.position = 0;
    state_.loop = loop;
    state_.silence = layout->bits == 8 ? 0x80 : 0x00;
    state_.deliveries = 0;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundService::stop()
{
    if (device_ == 0)
        return;
    // Once the lock is released no callback can see the old image: the next one finds no
    // samples and delivers silence. Pausing afterwards only saves the callback's work.
    SDL_LockAudioDevice(device_);
    state_.samples = nullptr;
    state_.length = 0;
    state_.position = 0;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 1);
}

bool SoundService::isPlaying() const
{
    if (device_ == 0)
        return false;
    SDL_LockAudioDevice(device_);
    const bool playing = state_.samples != nullptr;
    SDL_UnlockAudioDevice(device_);
    return playing;
}

uint64_t SoundService::deliveries() const
{
    if (device_ == 0)
        return 0;
    SDL_LockAudioDevice(device_);
    const uint64_t count = state_.deliveries;
    SDL_UnlockAudioDevice(device_);
    return count;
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
    if (device_ != 0) {
        // The last samples are still in the device's buffers: SDL's, and the backend's behind
        // it. Three buffers' time lets them sound before the caller goes on (or exits).
        const auto drain = std::chrono::milliseconds(3000ull * deviceFrames_ / deviceRate_ + 20);
        const auto until = std::chrono::steady_clock::now() + drain;
        while (std::chrono::steady_clock::now() < until) {
            if (interrupted && interrupted())
                break;
            std::this_thread::sleep_for(PollInterval);
        }
        SDL_PauseAudioDevice(device_, 1);
    }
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

const SoundService::OpenDevice* SoundService::deviceFor(const WaveLayout& layout)
{
    for (const OpenDevice& open : devices_)
        if (open.rate == layout.rate && open.channels == layout.channels && open.bits == layout.bits)
            return &open;

    if (!subsystemOpen_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reportFailure(SDL_GetError());
            return nullptr;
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
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0 && !devices_.empty()) {
        // Some drivers (the dummy and disk drivers among them) allow one open device only:
        // then the device of the earlier format has to go, and this play pays for its close.
        closeDevices();
        id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (id == 0) {
        reportFailure(SDL_GetError());
        return nullptr;
    }
    failureReported_ = false;
    devices_.push_back({id, layout.rate, layout.channels, layout.bits, obtained.samples});
    return &devices_.back();
}

void SoundService::closeDevices()
{
    stop();
    for (const OpenDevice& open : devices_)
        SDL_CloseAudioDevice(open.id); // waits for that device's audio thread to end
    devices_.clear();
    device_ = 0;
}

void SoundService::reportFailure(const std::string& detail)
{
    if (failureReported_)
        return;
    failureReported_ = true;
    if (reporter_)
        reporter_(DeviceFailureText, detail);
}

} // namespace kalvitone::platform
