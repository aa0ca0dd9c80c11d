#pragma once
// OutputOptions: how a finished sound leaves as a file, the one set of choices every route to a
// file takes (the tool's outputs, the window's Export and Export As, the C library's render).
// A default OutputOptions is the plain export: the engine's own Wave image, byte for byte.
// Options added here reach every route at once (SoundOutput.h applies them).

#include "mastering/Mastering.h"
#include "mastering/SampleFormat.h"
#include "output/AudioFormat.h"

#include <optional>
#include <string>

namespace kalvitone {

struct OutputOptions {
    AudioFormat format = AudioFormat::Wave; // the file's format; Wave is the image as it is
    // What is done to the finished sound before it is written (mastering/Mastering.h): level
    // targets or a gain, the trim of quiet ends, the resample. None: the image's own samples.
    mastering::MasteringOptions mastering;
    // The samples' format in the file; none: the image's own (8 or 16 bits). Wave takes every
    // format, FLAC the integer ones; Ogg Vorbis has none of its own and is handed 32-bit float.
    std::optional<mastering::SampleFormat> sampleFormat;
    std::string title; // the TITLE tag of FLAC and Ogg Vorbis files (the document's name); empty: none
    // true: the file is on the disk before its write reports success (files/FileIo.h), as the
    // window's saves and exports are; false: handed to the system only, the tool's renders
    // unless --sync asks otherwise.
    bool synced = true;
    // Loop points over the whole file (LoopPoints.h). This and mastering.seamlessLoop are for a
    // sound whose Loop is on; optionsForSound (SoundOutput.h) drops both for any other.
    bool loopPoints = false;

    // Whether the samples written differ from the image's own.
    bool changesSamples() const { return mastering.changesSound() || sampleFormat.has_value(); }
};

} // namespace kalvitone
