#pragma once
// Runs one of the tool's helper programs (platform/RenderHelpers.h) with a wave image on its
// standard input, and waits for it to end.
//
// Where a helper is looked for, first found wins: the folder named by KALVITONE_HELPER_DIR when
// that is set (the in-process tests, a tree laid out otherwise), else beside the tool (the build
// tree), then the installed helper folder, given as a path relative to the tool's own folder so
// that an installed tree can be moved as a whole.

#include <cstdint>
#include <string>
#include <vector>

namespace kalvitone::cli {

struct HelperRun {
    bool ended = false; // the helper ran and ended by itself, with exitStatus
    int exitStatus = -1;
    std::vector<uint8_t> output; // its standard output, when collected
    std::string errors;          // its standard error, when collected
    std::string problem;         // when !ended: why, e.g. "kalvitone-render-play is not installed (...)"
    // With handOnInterruptions: SIGINT or SIGTERM when the tool got one while the helper ran
    // (the last one), else 0.
    int interruption = 0;
};

struct HelperRequest {
    const char* program = nullptr;               // its file name, e.g. platform::PlayHelperProgram
    std::vector<std::string> arguments;          // after the program's name
    const std::vector<uint8_t>* input = nullptr; // its standard input, whole
    // true: its standard output and error are collected into the HelperRun; false: they are
    // the tool's own.
    bool collect = false;
    // true: while it runs, the tool's SIGINT and SIGTERM are handed on to it (as SIGTERM) and
    // the tool waits for it to end and says which it got (HelperRun::interruption); the tool's
    // own handlers come back afterwards.
    bool handOnInterruptions = false;
};

HelperRun runHelper(const HelperRequest& request);

} // namespace kalvitone::cli
