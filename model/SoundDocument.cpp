// Reading and writing the 1100-byte sound document.

#include "model/SoundDocument.h"

#include <cassert>
#include <optional>

namespace kalvitone {

namespace {

static_assert(DocumentSettingsOffset == 3 * CurveStreamSize);

// Calls visit(field) for every integer of the document from byte 792 on, in file order.
// Params is SoundParameters, const or not.
template <class Params, class Visit>
void forEachStoredInteger(Params& p, Visit visit)
{
    for (auto* field :
         {&p.sampleFormat, &p.sampleRateIndex, &p.mono, &p.frequencyScale, &p.baseFrequency,
          &p.stereoDirection, &p.durationMs, &p.volume, &p.distortionOn, &p.envelopeOn, &p.noiseFilter,
          &p.noiseOn, &p.reserved, &p.noiseRate, &p.fmMinPercent, &p.fmMaxPercent, &p.fmOn})
        visit(*field);
    for (auto& on : p.harmonicOn)
        visit(on);
    // The stretch from harmonicMultiplier to outputFilter is stored twice; on reading, the
    // second copy is the one that stays.
    for (int copy = 0; copy < 2; ++copy) {
        for (auto& multiplier : p.harmonicMultiplier)
            visit(multiplier);
        for (auto& volume : p.harmonicVolume)
            visit(volume);
        for (auto* field : {&p.echoCount, &p.echoOn, &p.echoMix, &p.echoDelayMs, &p.noiseMix,
                            &p.outputFilterOn, &p.outputFilter})
            visit(*field);
    }
    for (auto* field : {&p.fmLogOn, &p.loopOn, &p.fmAutoOn, &p.fmAutoRate, &p.fmAutoRange, &p.boostOn})
        visit(*field);
}

} // namespace

DocumentReadResult readDocument(std::span<const uint8_t> bytes, SoundParameters& into)
{
    if (bytes.size() > DocumentSize)
        bytes = bytes.first(DocumentSize); // anything after the document is not ours to read

    // Check all three streams before anything changes, so a bad document leaves no mixture.
    for (size_t offset = 0; offset < DocumentSettingsOffset; offset += CurveStreamSize) {
        if (std::optional<std::string> problem = curveStreamProblem(bytes, offset))
            return {false, *problem};
    }

    ByteReader reader {bytes};
    for (CurveTable* table : {&into.waveTable, &into.envelopeTable, &into.fmTable})
        table->readStream(reader); // cannot fail: checked above

    // A short document sets the integers it holds; the rest, and one it cuts in the middle,
    // keep their values.
    forEachStoredInteger(into, [&reader](int32_t& field) { reader.readInt32(field); });
    return {true, {}};
}

std::vector<uint8_t> writeDocument(const SoundParameters& from)
{
    std::vector<uint8_t> out;
    out.reserve(DocumentSize);
    from.waveTable.writeStream(out);
    from.envelopeTable.writeStream(out);
    from.fmTable.writeStream(out);
    forEachStoredInteger(from, [&out](int32_t field) { putLe32(out, field); });
    assert(out.size() == DocumentSize);
    return out;
}

} // namespace kalvitone
