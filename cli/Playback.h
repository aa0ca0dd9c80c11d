#pragma once
// --play and --loop of kalvitone-render: the prepared sound rendered as the program's Play >>
// renders it (renderSound, as an image only) and played through the player program
// (HelperProgram.h), and the tool waits until it has ended. With `loop` it repeats until the
// tool is interrupted (Ctrl-C, SIGTERM or another ending signal), which stops the player (it
// stops the sound cleanly on SIGTERM) and ends the tool by that signal (ProcessSetup.h). The
// sound is played once or looping as asked, whatever the document's own Loop setting says.
//
// Works on the process-wide soundParameters and the program's lastImage (released afterwards).

#include <iosfwd>

namespace kalvitone::cli {

// The tool's exit status: Success when the sound has played; Failure when nothing could be
// played: the player could not be started or the sound device could not be opened (the reason
// is on `err` already), or the tool was built without sound output.
int playPreparedSound(bool loop, std::ostream& err);

} // namespace kalvitone::cli
