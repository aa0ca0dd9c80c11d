#pragma once
// The names of a set of takes of one sound, and NAME.json, the list written beside its files
// (by kalvitone-render --variations and the window's Make Variations), so that a game's audio
// tools can take the set as it is: one entry per file, in the files' order.
//
//   {"sound":"footstep-left","variations":[
//    {"file":"footstep-left-01.wav","document":"footstep-left-01.kvt","seed":42,
//     "pitchSemitones":0.37,"levelDb":-1.12,"durationMs":180,"integratedLufs":-24.1,
//     "truePeakDbtp":-6.3},
//    ...]}
//
// The figures are to a hundredth (LevelJson.h): the pitch and level offsets the variation was
// given, and the length, loudness and true peak measured of the samples written (LUFS and dBTP;
// null for silence).

#include "mastering/Measure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone {

struct VariationEntry {
    std::string file;     // the sound's file name, without its folder
    std::string document; // its document's
    uint64_t seed = 0;
    double pitchSemitones = 0;
    double levelDb = 0;
    mastering::LevelMeasures measures; // of what was written
};

// The file name, without extension, of take `index` (1-based) of `count`: NAME-01, NAME-02, ...
// with at least two digits, as many as `count` needs.
std::string variationName(const std::string& name, int32_t index, int32_t count);

// The whole text, one entry per line, ending in a newline.
std::string variationSetJson(const std::string& sound, const std::vector<VariationEntry>& entries);

} // namespace kalvitone
