#pragma once
// VariationChoices: what Sound > Make Variations... writes, as the user chose it and the window
// remembers it between runs: how many takes, their pitch and level ranges, the seed of the
// first take, the folder and the format. They stand for the tool's --variations N --vary-pitch P
// [--vary-level L] --seed S --out-dir FOLDER --format F, so that the window's set of a sound is
// the tool's set of the same document, byte for byte (a level range of 0 is no --vary-level:
// the takes keep the sound's gain).

#include "design/LockSet.h"
#include "design/Variation.h"
#include "output/AudioFormat.h"

#include <QString>

#include <cstdint>

class QSettings;

namespace kalvitone {

struct VariationChoices {
    static constexpr int MaxCount = 999; // the tool's limit

    int count = 8;
    double pitchSemitones = 1; // either way
    double levelDb = 0;        // either way
    uint64_t seed = 1;         // the first take's; take k has seed + k - 1
    QString folder;
    AudioFormat format = AudioFormat::Wave;

    bool operator==(const VariationChoices&) const = default;

    // How the takes are drawn; `locks` keeps the parts the user locked.
    design::SetOptions setOptions(const design::LockSet& locks = {}) const;
    bool variesLevel() const { return levelDb > 0; }

    static VariationChoices read(QSettings& settings);
    void write(QSettings& settings) const;
};

} // namespace kalvitone
