/*
 * Holds the current delivery target behind one pointer, which is never null, so callers use the
 * reference without a check.
 */
#include "program/DeliveryServices.h"

namespace kalvitone {

namespace {

// Until the program installs real services, deliveries go nowhere.
class NoDeliveryServices final : public DeliveryServices {
public:
    void playSound(const WaveImage*, uint32_t) override {}
    // Claims success, since false would make copyToClipboard report an error.
    bool copyWaveToClipboard(const std::vector<uint8_t>&) override { return true; }
    void showError(const std::string&, const std::string&) override {}
};

NoDeliveryServices noServices;
DeliveryServices* installedServices = &noServices;

} // namespace

void setDeliveryServices(DeliveryServices* services)
{
    installedServices = services ? services : &noServices;
}

DeliveryServices& deliveryServices() { return *installedServices; }

} // namespace kalvitone
