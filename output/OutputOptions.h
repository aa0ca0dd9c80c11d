#pragma once
// OutputOptions: how a finished sound leaves as a file, the one set of choices every route to a
// file takes (the tool's outputs, the window's Export and Export As, the C library's render).
// A default OutputOptions is the plain export: the engine's own Wave image, byte for byte.
// Options added here reach every route at once (SoundOutput.h applies them).

#include "output/AudioFormat.h"

namespace kalvitone {

struct OutputOptions {
    AudioFormat format = AudioFormat::Wave; // the file's format; Wave is the image as it is
};

} // namespace kalvitone
