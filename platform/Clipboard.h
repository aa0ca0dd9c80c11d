#pragma once
// The system clipboard as the program uses it: one complete RIFF/WAVE image as wave audio, so
// that other applications can paste the sound.
//
// The clipboard receives its own copy of the bytes, under the MIME types "audio/wav" and
// "audio/x-wav" (what older readers ask for). On X11 the data is served by this process: it
// can be pasted while the program runs and is gone when it ends.
//
// Called on the thread of the QGuiApplication, where there is one.

#include <cstdint>
#include <vector>

namespace kalvitone::platform {

constexpr const char* WaveMimeType = "audio/wav";
constexpr const char* LegacyWaveMimeType = "audio/x-wav";

// Puts `bytes` on the clipboard. False, with the clipboard unchanged, when no clipboard service
// can be reached (no application object, or the clipboard does not take the data); the caller
// reports that.
bool copyWaveToClipboard(const std::vector<uint8_t>& bytes);

} // namespace kalvitone::platform
