#include "platform/PlatformDeliveryServices.h"

#include "platform/AudioDeliveryServices.h"
#include "platform/Clipboard.h"
#include "platform/MessageBoxes.h"

namespace kalvitone::platform {

PlatformDeliveryServices::PlatformDeliveryServices()
    : sound_([](const std::string& message, const std::string& detail) {
          showErrorMessage(nullptr, message, detail);
      })
{
}

void PlatformDeliveryServices::playSound(const WaveImage* image, uint32_t flags)
{
    playSoundThrough(sound_, image, flags);
}

bool PlatformDeliveryServices::copyWaveToClipboard(const std::vector<uint8_t>& bytes)
{
    return platform::copyWaveToClipboard(bytes);
}

void PlatformDeliveryServices::showError(const std::string& message, const std::string& detail)
{
    showErrorMessage(nullptr, message, detail);
}

} // namespace kalvitone::platform
