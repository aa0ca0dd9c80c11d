#pragma once
// The program's deliveries for a tool without sound or clipboard, and the guard that installs
// them around a render: nothing renderSound does then reaches a sound device or a clipboard, and
// the first error reported is kept for the caller to report with the file's name. --play
// renders with RenderMode::ImageOnly and hands lastImage to the player itself.

#include "program/DeliveryServices.h"

#include <optional>
#include <string>

namespace kalvitone::cli {

// Playing and stopping do nothing; there is no clipboard, so every copy fails.
class SilentServices final : public DeliveryServices {
public:
    void playSound(const WaveImage*, uint32_t) override {}
    bool copyWaveToClipboard(const std::vector<uint8_t>&) override { return false; }
    void showError(const std::string& message, const std::string& detail) override
    {
        if (!error)
            error = detail.empty() ? message : detail;
    }

    std::optional<std::string> error; // the first reason reported, e.g. "Permission denied"
};

// Installs `services` for the lifetime of the guard, then puts the previous ones back.
class ServicesGuard {
public:
    explicit ServicesGuard(DeliveryServices& services) : previous_(&deliveryServices())
    {
        setDeliveryServices(&services);
    }
    ~ServicesGuard() { setDeliveryServices(previous_); }
    ServicesGuard(const ServicesGuard&) = delete;
    ServicesGuard& operator=(const ServicesGuard&) = delete;

private:
    DeliveryServices* previous_;
};

} // namespace kalvitone::cli
