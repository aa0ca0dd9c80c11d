#pragma once
// Keeps ALSA's library quiet on standard error. When SDL tries ALSA on a machine without a
// sound card (no sound server either), the library prints its own lines for each step that
// fails ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", eight of them) before
// SDL's open fails; the player then reports the failed open in one line of its own, with
// SDL's reason.

namespace kalvitone::platform {

// Gives ALSA's library, where it is installed, an error handler that prints nothing. The
// library is loaded here and stays loaded, so that SDL, which loads it by the same name later,
// finds it with the handler in place. Call before the audio subsystem starts; does nothing when
// SDL_AUDIODRIVER names drivers other than ALSA.
void silenceAlsaMessages();

} // namespace kalvitone::platform
