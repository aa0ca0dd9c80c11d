#include "output/LevelJson.h"

#include <cmath>
#include <cstdio>

namespace kalvitone {

// `text` as a JSON string: quotes and backslashes escaped, control characters as \u00XX.
// Other bytes pass as they are (names are the file names of documents, UTF-8 on this system).
std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// A number to a hundredth, without trailing zeros ("-18", "-0.5", "312.25"); null when it is
// not finite.
std::string jsonHundredths(double value)
{
    if (!std::isfinite(value))
        return "null";
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

std::string levelsJson(const std::string& name, const mastering::LevelMeasures& measures, double quietDb)
{
    return "{\"name\":" + jsonString(name) +
           ",\"integratedLufs\":" + jsonHundredths(measures.integratedLufs) +
           ",\"truePeakDbtp\":" + jsonHundredths(measures.truePeakDbtp) +
           ",\"samplePeakDbfs\":" + jsonHundredths(measures.samplePeakDbfs) +
           ",\"durationMs\":" + jsonHundredths(measures.durationMs) +
           ",\"leadingQuietMs\":" + jsonHundredths(measures.leadingQuietMs) +
           ",\"trailingQuietMs\":" + jsonHundredths(measures.trailingQuietMs) +
           ",\"quietBelowDbfs\":" + jsonHundredths(quietDb) + "}";
}

} // namespace kalvitone
