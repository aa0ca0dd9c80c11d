#pragma once
// The sound as a JSON document: a full description of the set that reads back exactly.
//
//   {
//     "format": "kalvitone-sound",
//     "version": 1,
//     "waveTable": {"periodic": 1, "unipolar": 0, "values": [64 integers]},
//     "envelopeTable": {"periodic": 0, "unipolar": 1, "values": [...]},
//     "fmTable": {"periodic": 0, "unipolar": 1, "values": [...]},
//     "sampleFormat": 1,
//     ...                       every setting under its field name (model/ParameterFields.h),
//     "harmonicOn": [8 integers], ...  per-harmonic settings as arrays of eight
//   }
//
// Integers only, so the text is exact and the same on every machine. docs/sound-json.md and
// the JSON Schema docs/kalvitone-sound.schema.json describe it for other programs.
//
// Reading is strict: the text is parsed by nlohmann-json; every key must be there, once, with
// its type; no other key may be; each integer must fit in 32 bits, each table's kind must be
// its own (a wave table is periodic and signed, the others open and unipolar). Within 32 bits
// any value is taken, as a binary document's is. A refusal is one sentence that names the key,
// e.g. `the key "durationMs" is missing`. The set then goes through the document's
// all-or-nothing load (readDocument), so a JSON document and a binary one load alike.

#include "model/SoundDocument.h"
#include "model/SoundParameters.h"

#include <string>
#include <string_view>

namespace kalvitone {

constexpr std::string_view SoundJsonFormat = "kalvitone-sound"; // the value of "format"
constexpr int SoundJsonVersion = 1;                             // the value of "version"

// The whole set as one JSON document, pretty-printed, ending in a newline.
std::string soundToJson(const SoundParameters& sound);

// Reads a JSON document into `into`, all or nothing: on a problem `into` is unchanged.
DocumentReadResult readSoundJson(std::string_view text, SoundParameters& into);

} // namespace kalvitone
