#pragma once
// Delivery services for tests: every call the render pipeline makes is recorded in order, with
// what the program's lastImage was at that moment, so that a test sees plays, stops, clipboard
// copies and errors without sound or a clipboard, the order of stop, release and delivery, and
// the exact bytes handed over. Installed (setDeliveryServices) for the lifetime of the object; the
// services installed before are back afterwards.

#include "program/DeliveryServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone::testing {

struct DeliveryEvent {
    enum Kind { Stop, Play, Clipboard, Error };
    Kind kind = Stop;
    const WaveImage* image = nullptr; // Play: the image handed over; Stop: nullptr
    uint32_t flags = 0;               // Play, Stop: the flags of the call
    bool imageIsLastImage = false;    // Play: the image handed over is lastImage itself
    bool lastImageAlive = false;      // lastImage existed when the call came
    std::vector<uint8_t> bytes;       // Play, Clipboard: what was handed over
    std::string message, detail;      // Error
};

class RecordingServices final : public DeliveryServices {
public:
    RecordingServices();
    ~RecordingServices() override;
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void playSound(const WaveImage* image, uint32_t flags) override;
    bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) override; // clipboardOpens
    void showError(const std::string& message, const std::string& detail) override;

    // The kinds of the recorded calls, in order.
    std::vector<DeliveryEvent::Kind> kinds() const;
    // The recorded calls of one kind, in order.
    std::vector<DeliveryEvent> only(DeliveryEvent::Kind kind) const;
    // The sound calls, Play and Stop, in order.
    std::vector<DeliveryEvent> plays() const;
    // The messages of the errors shown, in order.
    std::vector<std::string> errorMessages() const;
    // The bytes of the last clipboard copy; empty when there was none.
    std::vector<uint8_t> clipboard() const;

    std::vector<DeliveryEvent> events;
    bool clipboardOpens = true; // false: every copy fails as if the clipboard could not be opened

private:
    DeliveryServices* previous_;
};

} // namespace kalvitone::testing
