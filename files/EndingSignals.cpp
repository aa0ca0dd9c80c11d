#include "files/EndingSignals.h"

#include <initializer_list>

namespace kalvitone {

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                             SIGXCPU, SIGIO, SIGPWR})
        sigaddset(&set, signal);
    // The C library keeps the real-time signals below SIGRTMIN for its own use.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        sigaddset(&set, signal);
    return set;
}

} // namespace kalvitone
