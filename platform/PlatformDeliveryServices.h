#pragma once
// The program's delivery services: sound through SDL (a SoundService), the clipboard through
// Qt, and errors as the program's error message box with no owner window.
//
// A sound device that cannot be opened is shown once as "Could not open the sound device!"
// with SDL's reason; the program goes on without sound.
//
// REQUIRES: a QApplication exists while the services are used; everything runs on its thread.

#include "engine/DeliveryServices.h"
#include "platform/SoundService.h"

namespace kalvitone::platform {

class PlatformDeliveryServices final : public DeliveryServices {
public:
    PlatformDeliveryServices();

    void playSound(const WaveImage* image, uint32_t flags) override;
    bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) override;
    void showError(const std::string& message, const std::string& detail) override;

    SoundService& sound() { return sound_; }

private:
    SoundService sound_;
};

} // namespace kalvitone::platform
