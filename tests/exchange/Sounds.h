#pragma once
// The documents the exchange tests carry through texts and JSON: the starter sounds as
// shipped, and random documents whose settings and curve points are anywhere in int32 as often
// as within the controls' ranges.

#include "model/SoundDocument.h"
#include "model/SoundParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvitone::testing {

struct NamedDocument {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every starter sound's document, in the order of their file names.
inline std::vector<NamedDocument> starterDocuments()
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(KALVITONE_SOURCE_DIR) / "starter"))
        if (entry.path().extension() == ".kvt")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<NamedDocument> documents;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        documents.push_back(
            {path.filename().string(), std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    return documents;
}

// A random document: the defaults' table kinds, everything else drawn. Short sounds (at most
// 400 ms), so that thousands render in seconds.
inline std::vector<uint8_t> randomDocument(std::mt19937& random)
{
    auto between = [&](int64_t low, int64_t high) {
        return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(low, high)(random));
    };
    const bool wild = between(0, 1) == 1;
    // Mostly small; in a wild document sometimes anything, or next to an int32 limit.
    auto value = [&](int32_t low, int32_t high) {
        if (!wild || between(0, 3) > 0)
            return between(low, high);
        if (between(0, 1) == 0)
            return between(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        return between(0, 1) ? std::numeric_limits<int32_t>::max() - between(0, 2)
                             : std::numeric_limits<int32_t>::min() + between(0, 2);
    };
    SoundParameters s;
    s.resetToDefaults();
    for (CurveTable* table : {&s.waveTable, &s.envelopeTable, &s.fmTable})
        for (int32_t& point : table->values)
            point = value(table->unipolar ? 0 : -32752, 32752);
    for (int32_t* field : {&s.sampleFormat, &s.mono, &s.distortionOn, &s.envelopeOn, &s.noiseOn, &s.fmOn,
                           &s.echoOn, &s.outputFilterOn, &s.fmLogOn, &s.boostOn, &s.fmAutoOn, &s.loopOn})
        *field = value(0, 1);
    for (int32_t* field : {&s.volume, &s.echoMix, &s.noiseMix, &s.fmAutoRange})
        *field = value(0, 32512);
    s.sampleRateIndex = value(0, 2);
    s.frequencyScale = value(0, 2);
    s.baseFrequency = value(0, 20000);
    s.stereoDirection = value(-90, 90);
    s.durationMs = between(0, 400);
    s.noiseFilter = value(0, 49);
    s.reserved = value(-5, 5);
    s.noiseRate = value(0, 500);
    s.fmMinPercent = value(1, 100);
    s.fmMaxPercent = value(100, 1000);
    s.echoCount = value(1, 10);
    s.echoDelayMs = value(1, 250);
    s.outputFilter = value(1, 49);
    s.fmAutoRate = value(1, 256);
    for (int32_t i = 0; i < HarmonicCount; ++i) {
        s.harmonicOn[i] = value(0, 1);
        s.harmonicMultiplier[i] = value(-16, 16);
        s.harmonicVolume[i] = value(0, 32512);
    }
    return writeDocument(s);
}

// The problem of reading `text` with `read` (readSoundText, readSoundJson), checking that a
// refusal leaves the set as it was; "" when the text is read.
template <class Read>
std::string problemOfReading(Read read, std::string_view text)
{
    SoundParameters into;
    into.resetToDefaults();
    into.durationMs = 4321;
    const SoundParameters before = into;
    const DocumentReadResult result = read(text, into);
    if (result.ok)
        return "";
    EXPECT_EQ(into, before) << "a refused text changed the set";
    return result.problem;
}

} // namespace kalvitone::testing
