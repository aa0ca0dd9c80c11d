#pragma once
// The sound document (".kvt"): the whole parameter set in exactly 1100 bytes, little-endian,
// with no header, version or checksum; it is recognised only by its three curve streams.
//
//   offset  size  field
//        0   264  waveTable (curve stream)
//      264   264  envelopeTable (curve stream)
//      528   264  fmTable (curve stream)
//      792     4  sampleFormat         848  4  fmMinPercent
//      796     4  sampleRateIndex      852  4  fmMaxPercent
//      800     4  mono                 856  4  fmOn
//      804     4  frequencyScale       860 32  harmonicOn[0..7]
//      808     4  baseFrequency        892 32  harmonicMultiplier[0..7]
//      812     4  stereoDirection      924 32  harmonicVolume[0..7]
//      816     4  durationMs           956  4  echoCount
//      820     4  volume               960  4  echoOn
//      824     4  distortionOn         964  4  echoMix
//      828     4  envelopeOn           968  4  echoDelayMs
//      832     4  noiseFilter          972  4  noiseMix
//      836     4  noiseOn              976  4  outputFilterOn
//      840     4  reserved             980  4  outputFilter
//      844     4  noiseRate
//      984    92  harmonicMultiplier .. outputFilter again (a second copy of 892..983);
//                 a reader reads both copies into the same fields, so the second one counts
//     1076     4  fmLogOn             1088  4  fmAutoRate
//     1080     4  loopOn              1092  4  fmAutoRange
//     1084     4  fmAutoOn            1096  4  boostOn

#include "model/SoundParameters.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalvitone {

constexpr size_t DocumentSize = 1100;
constexpr size_t DocumentSettingsOffset = 792;

struct DocumentReadResult {
    bool ok = false;
    std::string problem; // when !ok: what is wrong, e.g. "the curve stream at byte 264 lacks its magic"
};

// Reads a document into `into`. The whole document is checked first: unless all three curve
// streams are present and carry their magic, nothing in `into` changes. A document that ends
// before byte 1100 is accepted: every whole integer it holds is read, in file order, while the
// fields beyond its end (and an integer cut in half) are left as they were. Bytes after 1100 are
// ignored. Values are taken without any range test.
DocumentReadResult readDocument(std::span<const uint8_t> bytes, SoundParameters& into);

// The 1100 bytes of the document for `from`.
std::vector<uint8_t> writeDocument(const SoundParameters& from);

} // namespace kalvitone
