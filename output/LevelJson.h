#pragma once
// The line kalvitone-render --analyze prints for each sound: its levels as one JSON object,
//   {"name":"coin-bright","integratedLufs":-17.93,"truePeakDbtp":-1.02,"samplePeakDbfs":-1.4,
//    "durationMs":312.5,"leadingQuietMs":0,"trailingQuietMs":4.1,"quietBelowDbfs":-60}
// Levels are in dB to a hundredth, lengths in milliseconds to a hundredth; a level of silence
// (-infinity) is null, since JSON has no infinity. The object has no newline inside it, so a
// batch prints one per line.

#include "mastering/Measure.h"

#include <string>

namespace kalvitone {

// The object for the sound called `name`, measured with the quiet ends below `quietDb` dBFS
// (without a newline).
std::string levelsJson(const std::string& name, const mastering::LevelMeasures& measures, double quietDb);

// `text` as a JSON string: quotes and backslashes escaped, control characters as \u00XX; other
// bytes as they are (UTF-8).
std::string jsonString(const std::string& text);

// A number to a hundredth, without trailing zeros ("-18", "-0.5", "312.25"); null when it is not
// finite, since JSON has no infinity.
std::string jsonHundredths(double value);

} // namespace kalvitone
