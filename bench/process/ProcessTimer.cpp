// kalvitone_process_timer: times whole processes, as a user or a build script sees them.
//
//   kalvitone_process_timer [--stderr] [--runs N] [--warmup N] COMMAND... [:: COMMAND...]...
//
// Runs the commands in turn, round after round (A B C, A B C, ...), so that a change in the
// machine's load between rounds falls on every command alike; the warm-up rounds are not
// counted. Each run is started with posix_spawn (no shell), standard input, output and error on
// /dev/null (--stderr keeps standard error); a run that fails stops the timer with its status.
// Prints one line per command:
//
//   median_ms=1.234 min_ms=1.100 mean_ms=1.300 peak_kb=4321 runs=50  COMMAND (its first words)
//
// peak_kb is the largest resident set of any of its runs (wait4's ru_maxrss).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::vector<char*> argv; // null-terminated
    std::vector<double> milliseconds;
    long peakKb = 0;
};

[[noreturn]] void usage()
{
    std::fprintf(
        stderr,
        "usage: kalvitone_process_timer [--stderr] [--runs N] [--warmup N] COMMAND... [:: COMMAND...]...\n");
    std::exit(2);
}

// One run of `command`; its wall time in milliseconds, its peak memory into `peakKb`.
bool keepStderr = false;

double runOnce(Command& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!keepStderr)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int error = posix_spawn(&child, command.argv[0], &actions, nullptr, command.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "kalvitone_process_timer: %s: %s\n", command.argv[0], std::strerror(error));
        std::exit(1);
    }
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, 0, &usage) < 0) {
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kalvitone_process_timer: %s ended with status %d\n", command.argv[0],
                     WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        std::exit(1);
    }
    command.peakKb = std::max(command.peakKb, usage.ru_maxrss);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 50;
    int warmup = 3;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--stderr") == 0; ++at)
        keepStderr = true;
    for (; at + 1 < argc && argv[at][0] == '-' && argv[at][1] == '-'; at += 2) {
        if (std::strcmp(argv[at], "--runs") == 0)
            runs = std::atoi(argv[at + 1]);
        else if (std::strcmp(argv[at], "--warmup") == 0)
            warmup = std::atoi(argv[at + 1]);
        else
            usage();
    }
    std::vector<Command> commands(1);
    for (; at < argc; ++at) {
        if (std::strcmp(argv[at], "::") == 0)
            commands.emplace_back();
        else
            commands.back().argv.push_back(argv[at]);
    }
    if (runs < 1 || warmup < 0)
        usage();
    for (Command& command : commands) {
        if (command.argv.empty())
            usage();
        command.argv.push_back(nullptr);
    }

    for (int round = 0; round < warmup + runs; ++round)
        for (Command& command : commands) {
            const double ms = runOnce(command);
            if (round >= warmup)
                command.milliseconds.push_back(ms);
        }

    for (Command& command : commands) {
        std::vector<double>& ms = command.milliseconds;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double m : ms)
            sum += m;
        std::printf("median_ms=%.3f min_ms=%.3f mean_ms=%.3f peak_kb=%ld runs=%zu ", ms[ms.size() / 2],
                    ms.front(), sum / ms.size(), command.peakKb, ms.size());
        const size_t words = command.argv.size() - 1;
        for (size_t i = 0; i < std::min<size_t>(words, 6); ++i)
            std::printf(" %s", command.argv[i]);
        if (words > 6)
            std::printf(" ... (%zu words)", words);
        std::printf("\n");
    }
    return 0;
}
