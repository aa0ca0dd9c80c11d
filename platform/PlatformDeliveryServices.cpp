/*
 * Forwards the engine's delivery calls to the sound service and to the two functions given at
 * construction, either of which may be empty.
 */
#include "platform/PlatformDeliveryServices.h"

namespace kalvitone::platform {

// sound_ copies the member reportError_, as the parameter has already been moved from; this relies
// on reportError_ being declared before sound_.
PlatformDeliveryServices::PlatformDeliveryServices(ErrorReporter reportError, ClipboardCopy copyToClipboard)
    : reportError_(std::move(reportError)), copyToClipboard_(std::move(copyToClipboard)), sound_(reportError_)
{
}

void PlatformDeliveryServices::playSound(const WaveImage* image, uint32_t flags)
{
    if (image == nullptr) {
        sound_.stop();
        return;
    }
    sound_.play(image->bytes.data(), image->bytes.size(), (flags & SoundFlags::Loop) != 0);
}

bool PlatformDeliveryServices::copyWaveToClipboard(const std::vector<uint8_t>& bytes)
{
    return copyToClipboard_ && copyToClipboard_(bytes);
}

void PlatformDeliveryServices::showError(const std::string& message, const std::string& detail)
{
    if (reportError_)
        reportError_(message, detail);
}

} // namespace kalvitone::platform
