#pragma once
// The starter library's sound documents, built into the library (the table is made at build time
// from the starter library's folder and manifest): name, category and description as the
// manifest gives them, sorted by name.

#include <cstddef>

namespace kalvitone::capi {

struct StarterSound {
    const char* name;        // the file name without ".kvt", e.g. "coin-bright"
    const char* category;    // "" when the manifest has no line for it
    const char* description; // likewise
    const unsigned char* document;
    size_t size;
};

extern const StarterSound starterSoundTable[];
extern const size_t starterSoundCount;

} // namespace kalvitone::capi
