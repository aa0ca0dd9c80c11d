#pragma once
// The options of kalvitone-render that change a finished sound before it is written, as the
// command line gives them: level targets (--loudness, --true-peak, --peak, --same-gain), the
// trim of quiet ends (--trim), the sample rate and format (--rate, --bits), and for a looping
// sound its seamless loop and loop points (--seamless, --loop-points). Kept apart from the
// rest of the command line so that its parser (RenderOptions.cpp) only adds them and checks
// them against the output format.
//
// Without any of them the files are the engine's own images (or their encodings), byte for
// byte.

#include "mastering/Mastering.h"
#include "mastering/SampleFormat.h"
#include "output/AudioFormat.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace kalvitone::cli {

struct LevelOptions {
    mastering::MasteringOptions mastering;               // levels, trim, rate
    std::optional<mastering::SampleFormat> sampleFormat; // --bits
    bool sameGain = false;                               // --same-gain: one gain for every output
    bool loopPoints = false;                             // --loop-points (--seamless: in mastering)

    bool given() const { return mastering.changesSound() || sampleFormat || sameGain || loopPoints; }
};

// What the parser fills in before settleLevelOptions reads it.
struct LevelOptionText {
    std::optional<double> loudness;
    std::optional<double> truePeak;
    std::optional<double> peak;
    std::optional<std::string> trim; // "" for --trim without a level
    std::optional<int32_t> rate;
    std::string bits;
    bool sameGain = false;
    bool seamless = false;
    bool loopPoints = false;
};

// Adds the options above to `app`, read into `text`.
void addLevelOptions(CLI::App& app, LevelOptionText& text);

// Fills `into` from `text` for files of `format`, or says what does not go together (e.g.
// "--bits 32f is for Wave files; FLAC takes 16 or 24").
// `analyzes`: the run measures its sounds (--analyze) rather than writing them.
std::string settleLevelOptions(const LevelOptionText& text, AudioFormat format, bool rendersSound,
                               bool analyzes, LevelOptions& into);

} // namespace kalvitone::cli
