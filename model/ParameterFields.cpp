#include "model/ParameterFields.h"

#include <algorithm>

namespace kalvitone {

namespace {

using P = SoundParameters;

constexpr ParameterField one(std::string_view name, int32_t P::*field) { return {name, field, nullptr}; }

constexpr ParameterField eight(std::string_view name, HarmonicArray P::*field)
{
    return {name, nullptr, field};
}

constexpr std::array fields {
    one("sampleFormat", &P::sampleFormat),
    one("sampleRateIndex", &P::sampleRateIndex),
    one("mono", &P::mono),
    one("frequencyScale", &P::frequencyScale),
    one("baseFrequency", &P::baseFrequency),
    one("stereoDirection", &P::stereoDirection),
    one("durationMs", &P::durationMs),
    one("volume", &P::volume),
    one("distortionOn", &P::distortionOn),
    one("envelopeOn", &P::envelopeOn),
    one("noiseFilter", &P::noiseFilter),
    one("noiseOn", &P::noiseOn),
    one("reserved", &P::reserved),
    one("noiseRate", &P::noiseRate),
    one("fmMinPercent", &P::fmMinPercent),
    one("fmMaxPercent", &P::fmMaxPercent),
    one("fmOn", &P::fmOn),
    eight("harmonicOn", &P::harmonicOn),
    eight("harmonicMultiplier", &P::harmonicMultiplier),
    eight("harmonicVolume", &P::harmonicVolume),
    one("echoCount", &P::echoCount),
    one("echoOn", &P::echoOn),
    one("echoMix", &P::echoMix),
    one("echoDelayMs", &P::echoDelayMs),
    one("noiseMix", &P::noiseMix),
    one("outputFilterOn", &P::outputFilterOn),
    one("outputFilter", &P::outputFilter),
    one("fmLogOn", &P::fmLogOn),
    one("boostOn", &P::boostOn),
    one("fmAutoOn", &P::fmAutoOn),
    one("fmAutoRate", &P::fmAutoRate),
    one("fmAutoRange", &P::fmAutoRange),
    one("loopOn", &P::loopOn),
};
static_assert(fields.size() == 33, "every setting of SoundParameters has a name");

} // namespace

std::span<const ParameterField> parameterFields() { return fields; }

const ParameterField* findParameterField(std::string_view name)
{
    auto it = std::find_if(fields.begin(), fields.end(),
                           [name](const ParameterField& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace kalvitone
