/*
 * Writes a sound's parameters as one JSON object, the three curve tables first and then the fields
 * in the order of parameterFields(). The text is joined by hand without escaping.
 */
#include "cli/ParameterJson.h"

#include "model/SettingAssignment.h"

#include <span>

namespace kalvitone::cli {

namespace {

std::string integerList(std::span<const int32_t> values)
{
    // An empty span gives "[]".
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

std::string tableObject(const CurveTable& table)
{
    // std::to_string writes periodic and unipolar as numbers, not as true or false.
    return "{\"periodic\": " + std::to_string(table.periodic) +
           ", \"unipolar\": " + std::to_string(table.unipolar) +
           ", \"values\": " + integerList(table.values) + "}";
}

} // namespace

std::string parametersToJson(const SoundParameters& params)
{
    std::string json = "{\n";
    json += "  \"waveTable\": " + tableObject(params.waveTable) + ",\n";
    json += "  \"envelopeTable\": " + tableObject(params.envelopeTable) + ",\n";
    json += "  \"fmTable\": " + tableObject(params.fmTable);
    // Each field brings its own leading comma, so the fmTable line ends without one.
    for (const ParameterField& field : parameterFields()) {
        json += ",\n  \"" + std::string(field.name) + "\": ";
        // A null scalar pointer selects perHarmonic, which must then be set.
        json +=
            field.scalar ? std::to_string(params.*(field.scalar)) : integerList(params.*(field.perHarmonic));
    }
    return json + "\n}\n";
}

} // namespace kalvitone::cli
