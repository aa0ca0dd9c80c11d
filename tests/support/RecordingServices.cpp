/*
 * Turns delivery calls into DeliveryEvent entries appended to `events`, which the query methods
 * then filter into fresh vectors. The constructor puts the object in place of the current services
 * and the destructor puts the earlier ones back. Nothing clears `events`, so a test that wants
 * only later calls must clear it itself.
 */
#include "tests/support/RecordingServices.h"

#include "program/RenderSound.h"

namespace kalvitone::testing {

namespace {

DeliveryEvent eventOf(DeliveryEvent::Kind kind)
{
    DeliveryEvent e;
    e.kind = kind;
    // Read while the call is running, because lastImage may have changed by the time a test looks.
    e.lastImageAlive = lastImage != nullptr;
    return e;
}

} // namespace

// previous_ is initialised before the body runs, so it holds the services in place before this
// object.
RecordingServices::RecordingServices() : previous_(&deliveryServices()) { setDeliveryServices(this); }

RecordingServices::~RecordingServices()
{
    // Restores only while this object is still installed, so services set later by someone else
    // stay.
    if (&deliveryServices() == this)
        setDeliveryServices(previous_);
}

void RecordingServices::playSound(const WaveImage* image, uint32_t flags)
{
    DeliveryEvent e = eventOf(image ? DeliveryEvent::Play : DeliveryEvent::Stop);
    e.image = image;
    e.flags = flags;
    if (image) {
        e.imageIsLastImage = image == lastImage.get();
        // A copy, so the bytes remain readable after the image is gone; the `image` pointer may
        // dangle by then.
        e.bytes = image->bytes;
    }
    events.push_back(std::move(e));
}

bool RecordingServices::copyWaveToClipboard(const std::vector<uint8_t>& bytes)
{
    DeliveryEvent e = eventOf(DeliveryEvent::Clipboard);
    e.bytes = bytes;
    // Recorded before the result is known to the caller, so clipboard() also returns the bytes of
    // a copy reported as failed.
    events.push_back(std::move(e));
    return clipboardOpens;
}

void RecordingServices::showError(const std::string& message, const std::string& detail)
{
    DeliveryEvent e = eventOf(DeliveryEvent::Error);
    e.message = message;
    e.detail = detail;
    events.push_back(std::move(e));
}

std::vector<DeliveryEvent::Kind> RecordingServices::kinds() const
{
    std::vector<DeliveryEvent::Kind> result;
    for (const DeliveryEvent& e : events)
        result.push_back(e.kind);
    return result;
}

std::vector<DeliveryEvent> RecordingServices::only(DeliveryEvent::Kind kind) const
{
    std::vector<DeliveryEvent> result;
    for (const DeliveryEvent& e : events)
        if (e.kind == kind)
            result.push_back(e);
    return result;
}

std::vector<DeliveryEvent> RecordingServices::plays() const
{
    std::vector<DeliveryEvent> result;
    for (const DeliveryEvent& e : events)
        if (e.kind == DeliveryEvent::Play || e.kind == DeliveryEvent::Stop)
            result.push_back(e);
    return result;
}

std::vector<std::string> RecordingServices::errorMessages() const
{
    std::vector<std::string> result;
    for (const DeliveryEvent& e : only(DeliveryEvent::Error))
        result.push_back(e.message);
    return result;
}

std::vector<uint8_t> RecordingServices::clipboard() const
{
    const std::vector<DeliveryEvent> copies = only(DeliveryEvent::Clipboard);
    return copies.empty() ? std::vector<uint8_t>() : copies.back().bytes;
}

} // namespace kalvitone::testing
