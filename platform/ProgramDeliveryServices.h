#pragma once
// The desktop program's delivery services: errors as the program's error message box owned by
// the active window (QApplication::activeWindow(), none when no window is active), copies on
// the Qt clipboard (copyWaveToClipboard), sound through SDL.
//
// A sound device that cannot be opened is shown as "Could not open the sound device!" with
// SDL's reason, at every Play that fails; the program goes on without sound.
//
// REQUIRES: a QApplication exists while the services are used; everything runs on its thread.

#include "platform/PlatformDeliveryServices.h"

#include <memory>

namespace kalvitone::platform {

std::unique_ptr<PlatformDeliveryServices> makeProgramDeliveryServices();

} // namespace kalvitone::platform
