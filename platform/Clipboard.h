#pragma once
// The system clipboard as the program uses it: one complete RIFF/WAVE image as wave audio, so
// that other applications can paste the sound, and the sound's text as plain text, so that it
// can be pasted into a chat or a program's source and pasted back.
//
// The clipboard receives its own copy of the bytes, under the MIME types "audio/wav" and
// "audio/x-wav" (what older readers ask for), and as a Wave file in a temporary folder of the
// process, offered as "text/uri-list" for programs that paste files; or of the text as
// "text/plain" alone. On X11 the
// data is served by this process: it can be pasted while the program runs and is gone when it
// ends.
//
// Called on the thread of the QGuiApplication, where there is one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone::platform {

constexpr const char* WaveMimeType = "audio/wav";
constexpr const char* LegacyWaveMimeType = "audio/x-wav";

// Puts `bytes` on the clipboard. False, with the clipboard unchanged, when no clipboard service
// can be reached (no application object, or the clipboard does not take the data); the caller
// reports that.
bool copyWaveToClipboard(const std::vector<uint8_t>& bytes);

// Puts `text` (UTF-8) on the clipboard as plain text and nothing else. False, as above, when no
// clipboard can be reached.
bool copyTextToClipboard(const std::string& text);

// The clipboard's plain text in UTF-8; empty when it holds none, nullopt when no clipboard can
// be reached.
std::optional<std::string> clipboardText();

} // namespace kalvitone::platform
