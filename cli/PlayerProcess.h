#pragma once
// Plays a wave image through the player program (platform/RenderPlay.h), which holds all of the
// tool's sound output, and waits until it has ended.
//
// Where the player is looked for, first found wins: beside the tool (the build tree), then the
// installed program folder given as a path relative to the tool's own folder (so an installed
// tree can be moved as a whole).

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone::cli {

struct PlayOutcome {
    bool played = false;
    std::string problem; // when the player could not be started: why; empty when the player
                         // ran and reported its own failure on standard error
};

// Starts the player with `image` on its standard input and waits for it. While it plays,
// SIGINT and SIGTERM of the tool are handed on to the player, which stops the sound and ends;
// the tool's own handlers come back afterwards.
PlayOutcome playThroughPlayer(const std::vector<uint8_t>& image, bool loop);

} // namespace kalvitone::cli
