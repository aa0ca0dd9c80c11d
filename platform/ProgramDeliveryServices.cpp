#include "platform/ProgramDeliveryServices.h"

#include "platform/Clipboard.h"
#include "platform/MessageBoxes.h"

#include <QApplication>

namespace kalvitone::platform {

std::unique_ptr<PlatformDeliveryServices> makeProgramDeliveryServices()
{
    return std::make_unique<PlatformDeliveryServices>(
        // Owned by the window the user is working in, so the box stays on top of it and the
        // window manager treats it as that window's dialog; none when no window is active.
        [](const std::string& message, const std::string& detail) {
            showErrorMessage(QApplication::activeWindow(), message, detail);
        },
        copyWaveToClipboard);
}

} // namespace kalvitone::platform
