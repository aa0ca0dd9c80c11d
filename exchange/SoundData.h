#pragma once
// A sound from the bytes of a file, standard input or a drop, whatever form they take: a binary
// sound document, a JSON document, or a sound text (or a link ending in one). The form is told
// by the first bytes, not by a file name: a document begins with its curve stream's magic, a
// JSON document with "{", a text with "kvt" or holds "#kvt1:" (spaces before any of them
// skipped); anything else is read as a binary document, whose problem then says what is
// missing.

#include "model/SoundDocument.h"
#include "model/SoundParameters.h"

#include <cstdint>
#include <span>

namespace kalvitone {

// The most bytes a text or JSON document may have (a binary document reads its first 1100
// bytes, whatever follows). Larger ones are refused rather than cut: read one byte more than
// this to tell.
constexpr size_t MaxSoundDataSize = 1 << 20;

enum class SoundDataForm { Document, Json, Text };

// The form of `bytes`, as described above.
SoundDataForm soundDataForm(std::span<const uint8_t> bytes);

// Reads `bytes` in their form into `into`, all or nothing. The problem is a sentence to show
// as it is: "not a sound document: the curve stream at byte 264 lacks its magic", "this text is
// cut short", `the key "durationMs" is missing`.
DocumentReadResult readSoundData(std::span<const uint8_t> bytes, SoundParameters& into);

} // namespace kalvitone
