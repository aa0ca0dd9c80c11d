// The label texts of the scroll bars and the number formats they use. Texts are UTF-8.

#include "model/ControlTable.h"

#include <cstdio>

namespace kalvitone {

std::string FormatGrouped(int32_t n)
{
    // Recursive, as the labels have always grouped: only a positive thousands part gets a
    // separator, so a negative number (a stereo direction, -90..-1) prints plainly.
    if (n / 1000 > 0) {
        char group[8];
        std::snprintf(group, sizeof group, "%03d", n % 1000);
        return FormatGrouped(n / 1000) + "," + group;
    }
    return std::to_string(n);
}

std::string FormatPercent(int32_t v)
{
    // floor(v * 100 / 32768): a level's share of full scale, so the top of a bar shows 99%.
    return FormatGrouped(static_cast<int32_t>((int64_t(v) * 100) >> 15)) + "%";
}

std::string labelText(int32_t barId, int32_t position, const SoundParameters& params)
{
    const ScrollBarControl* bar = findScrollBar(barId);
    if (!bar)
        return {};
    const int32_t value = bar->field.in(params);
    switch (bar->label) {
    case LabelStyle::Grouped: return FormatGrouped(value);
    case LabelStyle::Hertz: return FormatGrouped(value) + " Hz";
    case LabelStyle::Seconds: {
        char text[64];
        std::snprintf(text, sizeof text, "%1.3f Sec", value * 0.001);
        return text;
    }
    case LabelStyle::Degrees: return FormatGrouped(value) + "\u00B0";
    case LabelStyle::Percent: return FormatGrouped(value) + "%";
    case LabelStyle::Level: return FormatPercent(value);
    case LabelStyle::PositionLevel: return FormatPercent(position);
    case LabelStyle::Factor: {
        const int64_t n = value;
        return n >= 0 ? std::to_string(n) : "1/" + std::to_string(-n);
    }
    }
    return {};
}

} // namespace kalvitone
