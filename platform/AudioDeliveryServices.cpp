/*
 * Passes the engine's play calls to a SoundService and writes errors to standard error; showError
 * and the service share printError, so both kinds of failure read alike.
 */
#include "platform/AudioDeliveryServices.h"

#include <cstdio>

namespace kalvitone::platform {

namespace {

void printError(const std::string& message, const std::string& detail)
{
    if (detail.empty())
        std::fprintf(stderr, "kalvitone-render: %s\n", message.c_str());
    else
        std::fprintf(stderr, "kalvitone-render: %s (%s)\n", message.c_str(), detail.c_str());
}

} // namespace

void playSoundThrough(SoundService& sound, const WaveImage* image, uint32_t flags)
{
    // Null is the request to stop, so it must be handled before the image's bytes are reached.
    if (image == nullptr) {
        sound.stop();
        return;
    }
    // Only the Loop bit is tested; the other bits have no effect here.
    sound.play(image->bytes.data(), image->bytes.size(), (flags & SoundFlags::Loop) != 0);
}

AudioDeliveryServices::AudioDeliveryServices() : sound_(printError) {}

void AudioDeliveryServices::playSound(const WaveImage* image, uint32_t flags)
{
    playSoundThrough(sound_, image, flags);
}

bool AudioDeliveryServices::copyWaveToClipboard(const std::vector<uint8_t>&) { return false; }

void AudioDeliveryServices::showError(const std::string& message, const std::string& detail)
{
    printError(message, detail);
}

} // namespace kalvitone::platform
