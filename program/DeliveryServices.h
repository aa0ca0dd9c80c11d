#pragma once
// What the render pipeline needs from the platform to hand a finished image on: the sound
// service, the clipboard and an error message box. The engine knows no window or audio code;
// the platform layer implements this interface, the tests record through it.
//
// Everything is called on the user-interface thread.

#include "engine/WaveImage.h"

#include <cstdint>
#include <string>

namespace kalvitone {

// Playback flags, with the values of the classic sound call.
namespace SoundFlags {
constexpr uint32_t Async = 0x1;
constexpr uint32_t NoDefault = 0x2;
constexpr uint32_t Memory = 0x4;
constexpr uint32_t Loop = 0x8;
constexpr uint32_t PlayOnce = Async | NoDefault | Memory; // 7
constexpr uint32_t PlayLooping = PlayOnce | Loop;         // 15
} // namespace SoundFlags

class DeliveryServices {
public:
    virtual ~DeliveryServices() = default;

    // image != nullptr: stop whatever plays, then play `image` asynchronously with `flags`
    // (PlayOnce or PlayLooping); the call returns at once. The image must stay alive and
    // unchanged until a later playSound call has returned.
    // image == nullptr (flags 0): stop. When this returns, nothing reads the old image any more.
    virtual void playSound(const WaveImage* image, uint32_t flags) = 0;

    // Puts a copy of `bytes` (a complete RIFF/WAVE file) on the clipboard as wave audio.
    // False when the clipboard cannot be opened; nothing has changed then.
    virtual bool copyWaveToClipboard(const std::vector<uint8_t>& bytes) = 0;

    // Shows an error message with the caption "Kalvitone Error" and the error icon, owned by
    // the window the user is working in (none when no window is active). `message` is the
    // program's own text; `detail`, possibly empty, says why (e.g. "No space left on device").
    virtual void showError(const std::string& message, const std::string& detail) = 0;
};

// The services the pipeline uses; a do-nothing set until the program installs its own.
// The pointer is not owned; the object must outlive its use.
void setDeliveryServices(DeliveryServices* services);
DeliveryServices& deliveryServices();

} // namespace kalvitone
