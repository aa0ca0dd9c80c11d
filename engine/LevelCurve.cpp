#include "engine/LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace kalvitone {

std::array<int32_t, 32768> levelTable {};

void buildLevelTable()
{
    // 3276.8 * 10^(i / 32768): a tenth of full scale at i = 0, nearly full scale at 32767.
    // Double precision gives exactly the intended integers; no entry lies close to an integer.
    for (int32_t i = 0; i < 32768; ++i)
        levelTable[i] = static_cast<int32_t>(3276.8 * std::pow(10.0, i * (1.0 / 32768.0)));
}

void ensureLevelTable()
{
    // Entry 0 is 3276 once built, and 0 before.
    if (levelTable[0] == 0)
        buildLevelTable();
}

int32_t levelCurve(int32_t x) { return levelCurveFrom(levelTable.data(), x); }

int32_t sampleRate()
{
    // An index a document may carry outside 0..2 counts as the nearest valid one.
    const int32_t index = soundParameters.sampleRateIndex;
    if (index <= 0)
        return 11025;
    if (index == 1)
        return 22050;
    return 44100;
}

int32_t sampleCount()
{
    // A duration from a document is limited to 0..MaxDurationMs: a negative one renders an
    // empty sound, a huge one the longest sound the controls allow.
    const int64_t duration = std::clamp<int64_t>(soundParameters.durationMs, 0, MaxDurationMs);
    return static_cast<int32_t>(int64_t(sampleRate()) * duration / 1000);
}

} // namespace kalvitone
