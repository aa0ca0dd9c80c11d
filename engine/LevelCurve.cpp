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
        // 10^(i / 32768) is taken as 10^(high / 256) * 10^(low / 32768) with i = 128 high + low:
        // 384 powers instead of 32768, a tenth of the time, which is most of a short run's
        // start. The product is within a few units in the last place (below 10^-11 at 32768),
        // and no exact value lies within 3.6 * 10^-6 of an integer, so every truncation is the
        // one of the single power.
        std::array<double, 128> fine;
        for (int32_t low = 0; low < 128; ++low)
            fine[low] = std::pow(10.0, low * (1.0 / 32768.0));
        for (int32_t high = 0; high < 256; ++high) {
            const double coarse = 3276.8 * std::pow(10.0, high * (1.0 / 256.0));
            for (int32_t low = 0; low < 128; ++low)
                values[high * 128 + low] = static_cast<int32_t>(coarse * fine[low]);
        }
    }
};

} // namespace

const LevelTable& levelTable()
{
    // A function-local static is initialised once; a thread that comes while another fills it
    // waits until it is complete. The table lives on the heap, so that every process that
    // links the engine (the C library's callers among them) does not carry 128 KiB of zeros
    // in its data for a table it may never use; it is never freed, since renders on other
    // threads may read it until the process ends.
    static const BuiltLevelTable* const table = new BuiltLevelTable;
    return table->values;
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
