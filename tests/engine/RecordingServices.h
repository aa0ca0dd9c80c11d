#pragma once
// A test double of the delivery services that records every call in order, together with what
// the engine's lastImage was at that moment, so that tests can check the order of stop, release
// and delivery and the exact bytes handed over.

#include "engine/DeliveryServices.h"
#include "engine/RenderPipeline.h"

#include <string>
#include <vector>

namespace kalvitone::testing {

struct DeliveryEvent {
    enum Kind { Stop, Play, Clipboard, Error };
    Kind kind = Stop;
    uint32_t flags = 0;               // Play
    bool imageIsLastImage = false;    // Play: the image handed over is lastImage itself
    bool lastImageAlive = false;      // lastImage existed when the call came
    std::vector<uint8_t> bytes;       // Play, Clipboard: what was handed over
    std::string message, detail;      // Error
};

class RecordingServices final : public DeliveryServices {
public:
    std::vector<DeliveryEvent> events;
    bool clipboardOpens = true;

    void install() { setDeliveryServices(this); }
    ~RecordingServices() override { setDeliveryServices(nullptr); }

    void playSound(const WaveImage* image, uint32_t flags) override
    {
        DeliveryEvent e;
        e.kind = image ? DeliveryEvent::Play : DeliveryEvent::Stop;
        e.flags = flags;
        e.lastImageAlive = lastImage != nullptr;
        if (image) {
            e.imageIsLastImage = image == lastImage.get();
            e.bytes = image->bytes;
        }
        events.push_back(std::move(e));
    }

    bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) override
    {
        DeliveryEvent e;
        e.kind = DeliveryEvent::Clipboard;
        e.lastImageAlive = lastImage != nullptr;
        e.bytes = bytes;
        events.push_back(std::move(e));
        return clipboardOpens;
    }

    void showError(const std::string& message, const std::string& detail) override
    {
        DeliveryEvent e;
        e.kind = DeliveryEvent::Error;
        e.lastImageAlive = lastImage != nullptr;
        e.message = message;
        e.detail = detail;
        events.push_back(std::move(e));
    }

    std::vector<DeliveryEvent::Kind> kinds() const
    {
        std::vector<DeliveryEvent::Kind> result;
        for (const DeliveryEvent& e : events)
            result.push_back(e.kind);
        return result;
    }
};

} // namespace kalvitone::testing
