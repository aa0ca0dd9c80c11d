/*
 * Builds the table of settings at compile time and hands out views of it. Each row pairs a name
 * and unit with a pointer to member, so a row refers to no particular parameter set until a caller
 * applies it to one. Both lookups refer to this same static array, so the spans and pointers they
 * return stay valid for the whole run.
 */
#include "model/ParameterFields.h"

#include <algorithm>

namespace kalvitone {

namespace {

using P = SoundParameters;

constexpr ParameterField one(std::string_view name, int32_t P::*field, std::string_view unit = "")
{
    return {name, unit, field, nullptr};
}

// The pointer's type picks the helper: an array member fits only here and an int32 member only in
// one(), so a row cannot fill both pointers or the wrong one.
constexpr ParameterField eight(std::string_view name, HarmonicArray P::*field, std::string_view unit = "")
{
    return {name, unit, nullptr, field};
}

constexpr std::array fields {
    one("sampleFormat", &P::sampleFormat),
    one("sampleRateIndex", &P::sampleRateIndex),
    one("mono", &P::mono),
    one("frequencyScale", &P::frequencyScale),
    one("baseFrequency", &P::baseFrequency, "Hz"),
    one("stereoDirection", &P::stereoDirection, "degrees"),
    one("durationMs", &P::durationMs, "ms"),
    one("volume", &P::volume, "level"),
    one("distortionOn", &P::distortionOn),
    one("envelopeOn", &P::envelopeOn),
    one("noiseFilter", &P::noiseFilter),
    one("noiseOn", &P::noiseOn),
    one("reserved", &P::reserved),
    one("noiseRate", &P::noiseRate),
    one("fmMinPercent", &P::fmMinPercent, "%"),
    one("fmMaxPercent", &P::fmMaxPercent, "%"),
    one("fmOn", &P::fmOn),
    eight("harmonicOn", &P::harmonicOn),
    eight("harmonicMultiplier", &P::harmonicMultiplier),
    eight("harmonicVolume", &P::harmonicVolume, "level"),
    one("echoCount", &P::echoCount),
    one("echoOn", &P::echoOn),
    one("echoMix", &P::echoMix, "level"),
    one("echoDelayMs", &P::echoDelayMs, "ms"),
    one("noiseMix", &P::noiseMix, "level"),
    one("outputFilterOn", &P::outputFilterOn),
    one("outputFilter", &P::outputFilter),
    one("fmLogOn", &P::fmLogOn),
    one("boostOn", &P::boostOn),
    one("fmAutoOn", &P::fmAutoOn),
    one("fmAutoRate", &P::fmAutoRate),
    one("fmAutoRange", &P::fmAutoRange, "level"),
    one("loopOn", &P::loopOn),
};
// The array takes its size from the rows, so a dropped or doubled row stops the build; a new
// setting needs a row and a new count.
static_assert(fields.size() == 33, "every setting of SoundParameters has a name");

} // namespace

std::span<const ParameterField> parameterFields() { return fields; }

const ParameterField* findParameterField(std::string_view name)
{
    // A linear scan, comparing whole names.
    auto it = std::find_if(fields.begin(), fields.end(),
                           [name](const ParameterField& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace kalvitone
