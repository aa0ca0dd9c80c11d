#pragma once
// What kalvitone-render sets up in its process before any work, so that it leaves nothing behind
// and reports every failed write:
// - every signal whose default ends the process (files/EndingSignals.h: SIGINT, SIGTERM, SIGHUP,
//   SIGUSR1, SIGALRM, SIGXCPU, ...) removes the temporary files being written, stops the
//   running helpers and waits for them (HelperProgram.h), then ends the tool by that signal at
//   its default, so that the exit status tells which (a shell shows 128 + its number: 130 for
//   SIGINT, 143 for SIGTERM). A signal the tool was started with ignored (nohup's SIGHUP, a
//   background job's SIGINT) stays ignored.
// - SIGPIPE and SIGXFSZ are ignored: a write to a closed pipe or beyond the file size limit
//   then fails with "Broken pipe" or "File too large" and is reported like any failed write,
//   and a batch goes on to its summary.
// - SIGCHLD is set back to its default, so that the helpers' ends can be waited for (an
//   ignored SIGCHLD, inherited from the parent, makes every wait fail).
// - a closed standard descriptor (0, 1 or 2) is taken by /dev/null opened the wrong way round,
//   so that no file the tool opens lands on it (a Wave file written as "standard output"), and
//   a write to a closed standard output still fails ("Bad file descriptor").

namespace kalvitone::cli {

void setUpProcess();

} // namespace kalvitone::cli
