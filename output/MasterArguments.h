#pragma once
// The tool's mastering request to its encoder helper as command-line words, and the helper's
// answer as a line of text: how OutputOptions and LevelOutcome cross the process boundary
// (cli/HelperMaster.h, platform/RenderHelpers.h). Both directions are here, so the two sides
// cannot drift apart.
//
//   request: format=wav|flac|ogg [bits=8|16|24|32f] [loudness=L] [truePeak=L] [peak=L] [gain=G]
//            [trim=L] [rate=N] [seamless=1] [title=TEXT]
//   answer:  15 numbers, space-separated: the measures before (integrated LUFS, true peak, sample
//            peak, duration ms, leading and trailing quiet ms), the same after, the gain in dB,
//            what set it (0 loudness, 1 true peak, 2 sample peak, 3 none), the limited samples;
//            levels of silence read "-inf".
// Numbers are written with 17 significant digits, so they read back exactly.

#include "output/OutputOptions.h"
#include "output/SoundMaster.h"

#include <optional>
#include <string>
#include <vector>

namespace kalvitone {

std::vector<std::string> masterArguments(const OutputOptions& options);

// The options of a request, or nothing when a word is not one of the above.
std::optional<OutputOptions> optionsOfMasterArguments(const std::vector<std::string>& words);

std::string levelOutcomeLine(const LevelOutcome& outcome);
std::optional<LevelOutcome> levelOutcomeOfLine(const std::string& line);

// A gain's answer: "GAIN LIMIT", as in the outcome line.
std::string gainLine(const mastering::GainChoice& gain);
std::optional<mastering::GainChoice> gainOfLine(const std::string& line);

} // namespace kalvitone
