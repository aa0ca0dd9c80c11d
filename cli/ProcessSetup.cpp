#include "cli/ProcessSetup.h"

#include "files/FileIo.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kalvitone::cli {

namespace {

extern "C" void endOnSignal(int signal)
{
    removeTemporaryFileOfInterruptedWrite();
    _exit(128 + signal);
}

void installEndingHandler(int signal)
{
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(signal, &action, nullptr);
}

// Occupies descriptor `standard` when it is closed, opened so that using it fails.
void occupyIfClosed(int standard)
{
    if (fcntl(standard, F_GETFD) != -1)
        return;
    const int file = open("/dev/null", standard == STDIN_FILENO ? O_WRONLY : O_RDONLY);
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
    installEndingHandler(SIGINT);
    installEndingHandler(SIGTERM);
}

} // namespace kalvitone::cli
