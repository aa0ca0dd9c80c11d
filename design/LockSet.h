#pragma once
// LockSet: the parts of a sound that Mutate, Randomize and the generators leave as they are. A
// lock names a setting by its field name (model/ParameterFields.h, the names the tool's --print
// shows and --set takes; a per-harmonic setting is locked for all its harmonics) or one of the
// three curves: "wave", "envelope", "fm".
//
// A lock set belongs to whoever varies the sound (the window's settings, one run of the tool, a
// C library handle), never to the sound document. What it promises: keep() makes every locked
// part of the result equal to the original's, byte for byte in the saved document, and the
// result still holds only values the controls can produce.

#include "model/SoundParameters.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvitone::design {

class LockSet {
public:
    // Locks or unlocks `name`. False, and nothing changed, for a name that is neither a field
    // nor a curve.
    bool set(std::string_view name, bool locked);

    bool isLocked(std::string_view name) const;
    bool empty() const { return locked_.none(); }
    void clear() { locked_.reset(); }

    // Every locked part of `original` copied into `varied`. The base frequency is stored under
    // its frequency scale, so a locked frequency keeps its scale too; a locked scale under an
    // unlocked frequency has the frequency written back through its bar, which holds it (or its
    // nearer end) under the kept scale.
    void keep(const SoundParameters& original, SoundParameters& varied) const;

    // Every name set() takes: the fields in the set's order, then the curves.
    static std::vector<std::string_view> names();
    // The same as one text for a message: "durationMs, baseFrequency, ..., fm".
    static std::string nameList();

    static constexpr size_t Capacity = 64; // room for the fields and the three curves

private:
    std::bitset<Capacity> locked_;
};

// The name that locks what control `controlId` of the main window sets: the field of a scroll
// bar, a check box or any button of a radio group, or the curve a curve pane shows; empty for a
// control that sets no part of the sound (a command button, a label).
std::string_view lockNameOfControl(int32_t controlId);

} // namespace kalvitone::design
