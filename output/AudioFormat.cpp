/*
 * Keeps one constant table of what sets the audio formats apart and answers lookups from it in
 * both directions. A format leads to its extension, its name and its opening bytes through
 * entryOf; an extension leads back to a format through audioFormatNamed. audioFormatOfPath only
 * cuts out and lowers the extension, then uses that same exact lookup.
 */
#include "output/AudioFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kalvitone {

namespace {

struct FormatName {
    AudioFormat format;
    const char* extension;
    const char* name;
    std::string_view magic; // the bytes every file starts with
};

constexpr std::array<FormatName, 3> FormatNames = {{
    {AudioFormat::Wave, "wav", "Wave", "RIFF"},
    {AudioFormat::Flac, "flac", "FLAC", "fLaC"},
    {AudioFormat::OggVorbis, "ogg", "Ogg Vorbis", "OggS"},
}};

const FormatName& entryOf(AudioFormat format)
{
    for (const FormatName& name : FormatNames)
        if (name.format == format)
            return name;
    // Reached only by a value without a row in the table, since each of the three enumerators has
    // one.
    return FormatNames[0];
}

} // namespace

const char* audioFormatExtension(AudioFormat format) { return entryOf(format).extension; }

const char* audioFormatName(AudioFormat format) { return entryOf(format).name; }

bool startsAsFormat(AudioFormat format, const std::vector<uint8_t>& file)
{
    // The size is tested first, so a file too short for the bytes gives false and is not read past
    // its end.
    const auto startsWith = [&](size_t at, std::string_view bytes) {
        return file.size() >= at + bytes.size() &&
               std::equal(bytes.begin(), bytes.end(), file.begin() + at,
                          [](char c, uint8_t b) { return uint8_t(c) == b; });
    };
    // RIFF also holds other kinds of content, so Wave needs its form type at byte 8 too.
    return startsWith(0, entryOf(format).magic) && (format != AudioFormat::Wave || startsWith(8, "WAVE"));
}

std::optional<AudioFormat> audioFormatNamed(std::string_view name)
{
    for (const FormatName& entry : FormatNames)
        if (name == entry.extension)
            return entry.format;
    return std::nullopt;
}

std::optional<AudioFormat> audioFormatOfPath(std::string_view path)
{
    // Looking for the slash as well keeps a dot in a folder name from counting: "v1.2/boom" stops
    // at the slash and has no extension.
    const size_t dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.')
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return audioFormatNamed(extension);
}

} // namespace kalvitone
