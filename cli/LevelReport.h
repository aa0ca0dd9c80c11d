#pragma once
// The line kalvitone-render prints for each sound written with a level target: what was asked,
// what the file reached, and which ceiling held the gain back when one did, e.g.
//   coin-bright: -18.0 LUFS asked, -19.6 LUFS reached, held by the -1 dBTP ceiling
// Levels are shown to a tenth of a dB.

#include "mastering/Gain.h"
#include "output/SoundOutput.h"

#include <string>

namespace kalvitone::cli {

// The line for the sound called `name` (without a newline); empty when `targets` asks for no
// level.
std::string levelReport(const std::string& name, const mastering::LevelTargets& targets,
                        const LevelOutcome& outcome);

} // namespace kalvitone::cli
