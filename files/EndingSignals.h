#pragma once
// The asynchronous signals whose default action ends the process: SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR and the
// real-time signals. A program that writes files catches them, removes its temporary files and
// stops its helpers, then ends as the signal would have ended it. One list, for the handler that
// is installed and for the threads that hold these signals back while the state the handler
// reads is half made.
//
// Not among them: faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL) and SIGABRT, after which the
// process's state is not to be trusted; SIGKILL and SIGSTOP, which cannot be caught; SIGPIPE and
// SIGXFSZ, which the tool ignores so that the write fails with EPIPE or EFBIG and is reported.

#include <csignal>

namespace kalvitone {

// The set of the signals above.
sigset_t endingSignals();

} // namespace kalvitone
