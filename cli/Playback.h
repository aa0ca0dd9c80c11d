#pragma once
// --play and --loop of kalvitone-render: the prepared sound rendered as the program's Play >>
// renders it (renderSound, as an image only) and played through the player program (HelperProgram.h), and the tool waits until
// it has ended. With `loop` it repeats until the tool is interrupted (Ctrl-C or
// SIGTERM), which stops the sound cleanly before the tool exits. The sound is played once or
// looping as asked, whatever the document's own Loop setting says.
//
// Works on the process-wide soundParameters and the program's lastImage (released afterwards).

#include <iosfwd>

namespace kalvitone::cli {

// The tool's exit status: Success when the sound has played; 128 + the signal (130, 143) when
// SIGINT or SIGTERM stopped it (the only way a loop ends); Failure when nothing could be
// played: the player could not be started or the sound device could not be opened (the reason
// is on `err` already), or the tool was built without sound output.
int playPreparedSound(bool loop, std::ostream& err);

} // namespace kalvitone::cli
