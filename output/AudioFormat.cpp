#include "output/AudioFormat.h"

#include <array>
#include <cctype>
#include <string>

namespace kalvitone {

namespace {

struct FormatName {
    AudioFormat format;
    const char* extension;
};

constexpr std::array<FormatName, 3> FormatNames = {{
    {AudioFormat::Wave, "wav"},
    {AudioFormat::Flac, "flac"},
    {AudioFormat::OggVorbis, "ogg"},
}};

} // namespace

const char* audioFormatExtension(AudioFormat format)
{
    for (const FormatName& name : FormatNames)
        if (name.format == format)
            return name.extension;
    return "wav";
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
    const size_t dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.')
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return audioFormatNamed(extension);
}

} // namespace kalvitone
