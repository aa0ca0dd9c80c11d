#pragma once
// Runs one of the tool's helper programs (platform/RenderHelpers.h) with a wave image on its
// standard input, and waits for it to end. Every running helper is in a table that the tool's
// ending-signal handler stops (stopRunningHelpers), so that no helper outlives the tool.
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
};

struct HelperRequest {
    const char* program = nullptr;               // its file name, e.g. platform::PlayHelperProgram
    std::vector<std::string> arguments;          // after the program's name
    const std::vector<uint8_t>* input = nullptr; // its standard input, whole
    // true: its standard output and error are collected into the HelperRun; false: they are
    // the tool's own.
    bool collect = false;
};

// Any thread may run helpers at the same time. A helper starts with no signal blocked and
// SIGPIPE and SIGXFSZ at their defaults (the tool ignores them itself).
HelperRun runHelper(const HelperRequest& request);

// Stops every running helper: SIGTERM, then SIGKILL for one still there after HelperGraceMs,
// and waits for each to end. Async-signal-safe, for the handler of a signal that ends the tool;
// the threads that wait for those helpers must not go on afterwards (the process is ending).
void stopRunningHelpers();
constexpr int HelperGraceMs = 1000;

} // namespace kalvitone::cli
