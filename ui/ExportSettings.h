#pragma once
// ExportSettings: what the window's exports do to a sound besides writing it, as the user set
// them in File > Export Settings and the window remembers them between runs: a loudness target,
// a true-peak ceiling, the trim of quiet ends, a sample rate and a sample format, and for sounds
// whose Loop is on loop points and the seamless loop (Sound > Seamless Loops, which Play with
// Loop follows too). They become the OutputOptions every route to a file takes
// (output/OutputOptions.h), the same options the tool's --loudness, --true-peak, --trim, --rate,
// --bits, --loop-points and --seamless give, so an export of a setting equals the tool's file for
// the same options. With nothing set an export is the sound's own Wave image, byte for byte.

#include "mastering/SampleFormat.h"
#include "output/OutputOptions.h"

#include <QString>

#include <optional>

class QSettings;

namespace kalvitone {

struct SoundParameters;

struct ExportSettings {
    std::optional<double> loudnessLufs;
    std::optional<double> truePeakDbtp; // none: the default ceiling with a loudness target
    std::optional<double> trimDb;       // cut the ends quieter than this (dBFS)
    std::optional<int32_t> rate;
    std::optional<mastering::SampleFormat> sampleFormat;
    bool loopPoints = false; // "with loop points": the whole file as one endless loop
    bool seamless = false;   // a looping sound's ends folded into a seamless loop

    bool any() const
    {
        return loudnessLufs || truePeakDbtp || trimDb || rate || sampleFormat || loopPoints || seamless;
    }
    bool operator==(const ExportSettings&) const = default;

    // The options of an export in `format` titled `title`. A sample format the file's format
    // cannot hold (Ogg Vorbis has none; FLAC no float) is left to the format's own. The loop
    // choices are in them for any sound: optionsForSound (output/SoundOutput.h) drops them for
    // a sound whose Loop is off.
    OutputOptions outputOptions(AudioFormat format, const std::string& title = {}) const;
    // "-18 LUFS, true peak -1.0 dBTP, trim -60 dB, 48,000 Hz, 24-bit, loop points, seamless
    // loops"; "" when nothing is set.
    QString describe() const;

    // These settings as they hold for `sound`: without the loop choices when its Loop is off.
    ExportSettings forSound(const SoundParameters& sound) const;

    static ExportSettings read(QSettings& settings);
    void write(QSettings& settings) const;
};

} // namespace kalvitone
