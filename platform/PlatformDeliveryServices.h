#pragma once
// The platform's delivery services, on which the desktop program builds its own: sound through
// a SoundService, the clipboard through the function the program gives, and errors through the
// reporter it gives. The desktop program reports in its error box and copies to the Qt
// clipboard (makeProgramDeliveryServices, ProgramDeliveryServices.h). Needs no window system
// itself, so it can be tested without one.
//
// Play maps the engine's call onto the sound service: no image stops; an image plays, looping
// when the flags carry SoundFlags::Loop. The other flag bits (asynchronous, from memory, no
// default sound) describe what the service always does.
//
// Everything runs on the thread that uses the engine.

#include "platform/SoundService.h"
#include "program/DeliveryServices.h"

#include <functional>

namespace kalvitone::platform {

class PlatformDeliveryServices final : public DeliveryServices {
public:
    // (message, detail): the engine's errors, and a sound device that cannot be opened
    // (SoundService::DeviceFailureText with SDL's reason), at every play that fails.
    using ErrorReporter = SoundService::FailureReporter;
    // Puts a copy of the bytes on the clipboard; false when no clipboard can be reached.
    using ClipboardCopy = std::function<bool(const std::vector<uint8_t>& bytes)>;

    // An empty `copyToClipboard` means there is no clipboard: every copy fails and changes
    // nothing.
    PlatformDeliveryServices(ErrorReporter reportError, ClipboardCopy copyToClipboard);

    void playSound(const WaveImage* image, uint32_t flags) override;
    bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) override;
    void showError(const std::string& message, const std::string& detail) override;

    SoundService& sound() { return sound_; }

private:
    ErrorReporter reportError_;
    ClipboardCopy copyToClipboard_;
    SoundService sound_;
};

} // namespace kalvitone::platform
