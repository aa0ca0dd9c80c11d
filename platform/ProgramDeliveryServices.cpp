#include "platform/ProgramDeliveryServices.h"

#include "platform/Clipboard.h"
#include "platform/MessageBoxes.h"

namespace kalvitone::platform {

std::unique_ptr<PlatformDeliveryServices> makeProgramDeliveryServices()
{
    return std::make_unique<PlatformDeliveryServices>(
        [](const std::string& message, const std::string& detail) { showErrorMessage(nullptr, message, detail); },
        copyWaveToClipboard);
}

} // namespace kalvitone::platform
