#include "engine/LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {

// The table, filled where it lives (no 128 KiB copy on the stack of the first caller).
struct BuiltLevelTable {
    LevelTable values {};

    BuiltLevelTable()
    {
        // 3276.8 * 10^(i / 32768): a tenth of full scale at i = 0, nearly full scale at 32767.
        // Double precision gives exactly the intended integers; no entry lies close to an integer.
        for (int32_t i = 0; i < 32768; ++i)
            values[i] = static_cast<int32_t>(3276.8 * std::pow(10.0, i * (1.0 / 32768.0)));
    }
};

} // namespace

const LevelTable& levelTable()
{
    // A function-local static is initialised once; a thread that comes while another fills it
    // waits until it is complete.
    static const BuiltLevelTable table;
    return table.values;
}

int32_t levelCurve(int32_t x) { return levelCurveFrom(levelTable().data(), x); }

int32_t sampleRate(const SoundParameters& sound)
{
    // An index a document may carry outside 0..2 counts as the nearest valid one.
    const int32_t index = sound.sampleRateIndex;
    if (index <= 0)
        return 11025;
    if (index == 1)
        return 22050;
    return 44100;
}

int32_t sampleCount(const SoundParameters& sound)
{
    // A duration from a document is limited to 0..MaxDurationMs: a negative one renders an
    // empty sound, a huge one the longest sound the controls allow.
    const int64_t duration = std::clamp<int64_t>(sound.durationMs, 0, MaxDurationMs);
    return static_cast<int32_t>(int64_t(sampleRate(sound)) * duration / 1000);
}

} // namespace kalvitone
