/*
 * Finds ALSA's handler setter at run time through dlopen and dlsym and hands it an empty function.
 */
#include "platform/AlsaMessages.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace kalvitone::platform {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// Does nothing, yet null could not stand in for it: ALSA takes null as a request for its own
// printing handler.
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void silenceAlsaMessages()
{
    // Unset or empty goes on to the library; "pulseaudio" returns here, while "pulseaudio,alsa"
    // goes on.
    if (const char* drivers = std::getenv("SDL_AUDIODRIVER");
        drivers && *drivers && !std::strstr(drivers, "alsa"))
        return;
    // The name SDL loads the library by; never closed.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(ignoreAlsaMessage);
}

} // namespace kalvitone::platform
