#include "cli/ProcessSetup.h"

#include "cli/HelperProgram.h"
#include "files/EndingSignals.h"
#include "files/FileIo.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kalvitone::cli {

namespace {

extern "C" void endOnSignal(int signal)
{
    // The first ending signal ends the process; one that reaches another thread meanwhile
    // waits for that.
    static std::atomic<int> ending {0};
    if (ending.exchange(1) != 0)
        for (;;)
            pause();
    removeTemporaryFileOfInterruptedWrite();
    stopRunningHelpers();
    // Ends by the signal itself, at its default action, once this handler lets it through.
    struct sigaction fallBack {};
    fallBack.sa_handler = SIG_DFL;
    sigemptyset(&fallBack.sa_mask);
    sigaction(signal, &fallBack, nullptr);
    raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + signal);
}

// Catches `signal` unless the tool was started with it ignored.
void installEndingHandler(int signal)
{
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    action.sa_mask = endingSignals();
    sigaction(signal, &action, nullptr);
}

// Occupies descriptor `standard` when it is closed, opened so that using it fails.
void occupyIfClosed(int standard)
{
    if (fcntl(standard, F_GETFD) != -1)
        return;
    const int file = open("/dev/null", standard == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    // open returns the lowest free descriptor, which may differ from the wanted one.
    if (file >= 0 && file != standard) {
        dup2(file, standard);
        close(file);
    }
}

} // namespace

void setUpProcess()
{
    for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        occupyIfClosed(standard);
    // An ignored SIGCHLD is inherited from whoever started the tool; it would keep the tool
    // from learning how its helpers ended.
    std::signal(SIGCHLD, SIG_DFL);
    // A failed write is reported rather than ending the tool without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const sigset_t ending = endingSignals();
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&ending, signal) == 1)
            installEndingHandler(signal);
}

} // namespace kalvitone::cli
