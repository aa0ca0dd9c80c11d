#pragma once
// Delivery services that record what the engine hands on, for tests that must see plays, stops,
// clipboard copies and errors without sound or a clipboard. Installed for the lifetime of the
// object.

#include "engine/DeliveryServices.h"

#include <string>
#include <vector>

namespace kalvitone::test {

class RecordingServices final : public DeliveryServices {
public:
    struct Play {
        const WaveImage* image; // nullptr: a stop
        uint32_t flags;
    };

    RecordingServices() { setDeliveryServices(this); }
    ~RecordingServices() override { setDeliveryServices(nullptr); }

    void playSound(const WaveImage* image, uint32_t flags) override { plays.push_back({ image, flags }); }
    bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) override
    {
        clipboard = bytes;
        return clipboardOpens;
    }
    void showError(const std::string& message, const std::string& detail) override
    {
        errors.push_back(message);
        errorDetails.push_back(detail);
    }

    std::vector<Play> plays;
    std::vector<uint8_t> clipboard;
    bool clipboardOpens = true;
    std::vector<std::string> errors;
    std::vector<std::string> errorDetails;
};

} // namespace kalvitone::test
