#include "fuzz/FuzzSupport.h"

#include "engine/Effects.h"
#include "engine/LevelCurve.h"
#include "model/ByteOrder.h"
#include "model/ControlTable.h"
#include "model/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kalvitone::fuzz {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void startFresh(SoundParameters& params)
{
    params.resetToDefaults();
    writeBackScrollBarFields(params);
    randomState = RandomStartState;
}

namespace {

// Sample steps one render may take: buffer length times the passes over it.
constexpr int64_t WorkBudget = 1'000'000;

// The passes of the stages that run over the whole buffer a setting-dependent number of times.
int64_t passesOverTheBuffer(const SoundParameters& p)
{
    // Out-of-range settings count as the nearest limit, so a filter of -5 adds no pass. The 64-bit
    // result also keeps samples times passes from overflowing.
    auto passes = [](int32_t v, int32_t limit) { return int64_t(std::clamp(v, 0, limit)); };
    // This fixed share keeps the count above zero, which the division in fitWorkBudget needs.
    int64_t count = 40; // tones, envelope, distortion, normalisation, volume, image
    if (p.noiseOn)
        count += passes(p.noiseFilter, MaxSmoothingPasses);
    if (p.outputFilterOn)
        count += passes(p.outputFilter, MaxSmoothingPasses);
    if (p.echoOn)
        count += passes(p.echoCount, MaxEchoCount);
    return count;
}

} // namespace

void fitWorkBudget(SoundParameters& p)
{
    const int64_t samples = int64_t(sampleCount(p));
    const int64_t passes = passesOverTheBuffer(p);
    if (samples * passes <= WorkBudget)
        return;
    // With 148 passes, 1000000 / 148 leaves 6756 samples, which at 44100 a second become 153 ms.
    const int64_t fitting = WorkBudget / passes;
    p.durationMs = static_cast<int32_t>(fitting * 1000 / sampleRate(p));
}

int threadsWithinBudget(const SoundParameters& p, int wanted)
{
    const int64_t n = int64_t(sampleCount(p));
    auto passes = [](bool on, int32_t v) { return on ? int64_t(std::clamp(v, 0, MaxSmoothingPasses)) : 0; };
    const int64_t noise = passes(p.noiseOn, p.noiseFilter), output = passes(p.outputFilterOn, p.outputFilter);
    // At least one range per thread, more for a long sound: one per 8192 samples at most. The
    // margins come on top of the render's own work, which fitWorkBudget has bounded.
    auto margins = [&](int threads) { return 2 * (threads + n / 8192) * (noise * noise + output * output); };
    for (int threads = wanted; threads >= 2; --threads)
        if (margins(threads) <= WorkBudget)
            return threads;
    return 0;
}

void checkWaveImage(const WaveImage& image)
{
    const std::vector<uint8_t>& b = image.bytes;
    // Must come first: the reads below reach byte 43.
    KALVITONE_FUZZ_CHECK(b.size() >= WaveHeaderSize);
    const uint8_t* h = b.data();
    KALVITONE_FUZZ_CHECK(std::memcmp(h, "RIFF", 4) == 0);
    KALVITONE_FUZZ_CHECK(getLe32(h + 4) + 8u == b.size());
    KALVITONE_FUZZ_CHECK(std::memcmp(h + 8, "WAVEfmt ", 8) == 0);
    KALVITONE_FUZZ_CHECK(getLe32(h + 16) == 16u);
    // Two little-endian 16-bit fields are read at once, the earlier one in the low half.
    const uint32_t tagAndChannels = getLe32(h + 20);
    const uint32_t formatTag = tagAndChannels & 0xFFFF;
    const uint32_t channels = tagAndChannels >> 16;
    const uint32_t rate = getLe32(h + 24);
    const uint32_t byteRate = getLe32(h + 28);
    const uint32_t alignAndBits = getLe32(h + 32);
    const uint32_t blockAlign = alignAndBits & 0xFFFF;
    const uint32_t bits = alignAndBits >> 16;
    KALVITONE_FUZZ_CHECK(formatTag == 1);
    KALVITONE_FUZZ_CHECK(channels == 1 || channels == 2);
    KALVITONE_FUZZ_CHECK(bits == 8 || bits == 16);
    KALVITONE_FUZZ_CHECK(rate == 11025 || rate == 22050 || rate == 44100);
    KALVITONE_FUZZ_CHECK(blockAlign == channels * bits / 8);
    KALVITONE_FUZZ_CHECK(byteRate == rate * blockAlign);
    KALVITONE_FUZZ_CHECK(std::memcmp(h + 36, "data", 4) == 0);
    const uint32_t dataBytes = getLe32(h + 40);
    KALVITONE_FUZZ_CHECK(dataBytes + WaveHeaderSize == b.size());
    KALVITONE_FUZZ_CHECK(dataBytes % blockAlign == 0);
}

} // namespace kalvitone::fuzz
