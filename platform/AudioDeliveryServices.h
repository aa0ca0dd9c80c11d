#pragma once
// The delivery services of the command-line tool: real sound through a SoundService, no
// clipboard, and errors as lines on standard error. Needs no window system.
//
// playSoundThrough is the one mapping from the engine's play call to the sound service, shared
// with the program's own services: no image stops; an image plays, looping when the flags
// carry SoundFlags::Loop. The other flag bits (asynchronous, from memory, no default sound)
// describe what the service always does.

#include "engine/DeliveryServices.h"
#include "platform/SoundService.h"

namespace kalvitone::platform {

void playSoundThrough(SoundService& sound, const WaveImage* image, uint32_t flags);

class AudioDeliveryServices final : public DeliveryServices {
public:
    // A sound device that cannot be opened is reported on standard error, at every play.
    AudioDeliveryServices();

    void playSound(const WaveImage* image, uint32_t flags) override;
    // There is no clipboard here: always false, and nothing changes.
    bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) override;
    // "kalvitone-render: <message> (<detail>)" on standard error.
    void showError(const std::string& message, const std::string& detail) override;

    SoundService& sound() { return sound_; }

private:
    SoundService sound_;
};

} // namespace kalvitone::platform
