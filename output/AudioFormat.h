#pragma once
// The audio file formats a finished sound can be exported as, and their names: the file name
// extension of each, which is also its name on the tool's command line (--format). Standard
// C++ only, so that choosing a format needs no encoder; platform/AudioEncoder.h encodes.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kalvitone {

enum class AudioFormat { Wave, Flac, OggVorbis };

// The file name extension of each format, without the dot: "wav", "flac", "ogg".
const char* audioFormatExtension(AudioFormat format);

// The format named "wav", "flac" or "ogg" (exactly, lower case), or nothing.
std::optional<AudioFormat> audioFormatNamed(std::string_view name);

// The name of a format in a sentence: "Wave", "FLAC", "Ogg Vorbis".
const char* audioFormatName(AudioFormat format);

// Whether `file` starts as every file of `format` does: "RIFF" and "WAVE" at byte 8, "fLaC",
// "OggS". A check of what an encoder outside the program gave back, not a validation.
bool startsAsFormat(AudioFormat format, const std::vector<uint8_t>& file);

// The format a file name asks for by its extension, in any case ("boom.FLAC" is FLAC), or
// nothing when the extension is none of the three (or there is none).
std::optional<AudioFormat> audioFormatOfPath(std::string_view path);

} // namespace kalvitone
