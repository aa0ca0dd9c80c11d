#pragma once
// What kalvitone-render sets up in its process before any work, so that it leaves nothing behind
// and reports every failed write:
// - SIGINT and SIGTERM remove the temporary file being written, if any, and end the program
//   with 128 + the signal (130, 143). --play installs its own handlers while it plays.
// - SIGCHLD is set back to its default, so that the helpers' ends can be waited for (an
//   ignored SIGCHLD, inherited from the parent, makes every wait fail).
// - a closed standard descriptor (0, 1 or 2) is taken by /dev/null opened the wrong way round,
//   so that no file the tool opens lands on it (a Wave file written as "standard output"), and
//   a write to a closed standard output still fails ("Bad file descriptor").

namespace kalvitone::cli {

void setUpProcess();

} // namespace kalvitone::cli
