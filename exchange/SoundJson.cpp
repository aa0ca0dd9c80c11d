#include "exchange/SoundJson.h"

#include "model/ParameterFields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace kalvitone {

namespace {

using Json = nlohmann::json;

// ---- Writing -------------------------------------------------------------------------------

std::string integerList(std::span<const int32_t> values)
{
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
    return "{\"periodic\": " + std::to_string(table.periodic) +
           ", \"unipolar\": " + std::to_string(table.unipolar) +
           ", \"values\": " + integerList(table.values) + "}";
}

// ---- Parsing -------------------------------------------------------------------------------

// A sound document nests three deep (the top object, a table, its values); a few levels more
// let a value of the wrong shape be named by its key instead. Deeper input is refused early.
constexpr size_t MaxDepth = 8;

// Builds the parsed value from nlohmann-json's events, as its own builder does, and besides
// refuses a key given twice (which the library would let the last one win) and nesting deeper
// than a sound document has. Nothing is thrown: a problem stops the parse and is kept, so the
// reader works where exceptions are switched off too.
class Builder {
public:
    Json root;
    std::optional<std::string> problem;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(value); }
    bool string(Json::string_t& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }
    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name)
    {
        if (containers.back()->contains(name)) {
            problem = "the key \"" + name + "\" appears twice";
            return false;
        }
        pendingKey = std::move(name);
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&)
    {
        // The position is one past the byte the parser stopped at.
        problem = position > size ? "this JSON document is cut short"
                                  : "this is not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    explicit Builder(size_t textSize) : size(textSize) {}

private:
    size_t size;
    std::vector<Json*> containers; // the open arrays and objects, outermost first
    std::string pendingKey;        // the key of the next value in the innermost object

    // Where the next value goes. The open containers are never moved: a value is only ever
    // added to the innermost one.
    Json* place(Json value)
    {
        if (containers.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *containers.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[pendingKey];
        slot = std::move(value);
        return &slot;
    }

    bool add(Json value)
    {
        place(std::move(value));
        return true;
    }

    bool open(Json container)
    {
        if (containers.size() == MaxDepth) {
            problem = "this JSON is nested deeper than a sound document";
            return false;
        }
        containers.push_back(place(std::move(container)));
        return true;
    }

    bool close()
    {
        containers.pop_back();
        return true;
    }
};

std::string inQuotes(std::string_view key)
{
    std::string quoted = "\"";
    quoted.append(key).append("\"");
    return quoted;
}

// A 32-bit integer, or what is wrong with `value` as the one called `key`.
std::optional<std::string> readInt32(const Json& value, const std::string& key, int32_t& into)
{
    constexpr int64_t Low = std::numeric_limits<int32_t>::min();
    constexpr int64_t High = std::numeric_limits<int32_t>::max();
    if (!value.is_number_integer())
        return inQuotes(key) + " must be an integer";
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t(High)
                          : value.get<int64_t>() >= Low && value.get<int64_t>() <= High;
    if (!fits)
        return inQuotes(key) + " is out of range: " + value.dump() + " is not from -2147483648 to 2147483647";
    into = static_cast<int32_t>(value.get<int64_t>());
    return std::nullopt;
}

// An array of exactly values.size() 32-bit integers.
std::optional<std::string> readIntegers(const Json& value, const std::string& key, std::span<int32_t> into)
{
    const std::string shape = "an array of " + std::to_string(into.size()) + " integers";
    if (!value.is_array())
        return inQuotes(key) + " must be " + shape;
    if (value.size() != into.size())
        return inQuotes(key) + " must be " + shape + ", not of " + std::to_string(value.size());
    for (size_t i = 0; i < into.size(); ++i)
        if (auto problem = readInt32(value[i], key + "[" + std::to_string(i) + "]", into[i]))
            return problem;
    return std::nullopt;
}

// The key of `object` that none of `known` is, if there is one.
std::optional<std::string> unknownKey(const Json& object, std::span<const std::string_view> known,
                                      const std::string& within)
{
    for (const auto& [name, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || name == k;
        if (!found)
            return "there is no key " + inQuotes(within + name) + " in a sound document";
    }
    return std::nullopt;
}

// The value of `key` in `object`, or nullptr after noting that it is missing.
const Json* member(const Json& object, const std::string& name, const std::string& key,
                   std::optional<std::string>& problem)
{
    const auto it = object.find(name);
    if (it == object.end()) {
        problem = "the key " + inQuotes(key) + " is missing";
        return nullptr;
    }
    return &*it;
}

constexpr std::array<std::string_view, 3> TableKeys = {"periodic", "unipolar", "values"};

std::optional<std::string> readTable(const Json& document, const std::string& name, CurveTable& table)
{
    std::optional<std::string> problem;
    const Json* value = member(document, name, name, problem);
    if (!value)
        return problem;
    if (!value->is_object())
        return inQuotes(name) + " must be an object with the keys periodic, unipolar and values";
    if (auto unknown = unknownKey(*value, TableKeys, name + "."))
        return unknown;
    // The kind is the table's own: a document does not choose it.
    for (auto [flag, own] :
         {std::pair {"periodic", table.periodic}, std::pair {"unipolar", table.unipolar}}) {
        const std::string key = name + "." + flag;
        int32_t given = 0;
        const Json* flagValue = member(*value, flag, key, problem);
        if (!flagValue)
            return problem;
        if (auto wrong = readInt32(*flagValue, key, given))
            return wrong;
        if (given != own)
            return inQuotes(key) + " must be " + std::to_string(own);
    }
    const Json* values = member(*value, "values", name + ".values", problem);
    if (!values)
        return problem;
    return readIntegers(*values, name + ".values", table.values);
}

// The set a parsed document describes, or what is wrong with it.
std::optional<std::string> readDocumentValue(const Json& document, SoundParameters& sound)
{
    if (!document.is_object())
        return "this JSON is not a sound document: it is not an object";
    std::optional<std::string> problem;

    const Json* format = member(document, "format", "format", problem);
    if (!format)
        return problem;
    if (!format->is_string())
        return std::string("\"format\" must be a string");
    if (format->get<std::string>() != SoundJsonFormat)
        return "\"format\" must be " + inQuotes(SoundJsonFormat);

    const Json* version = member(document, "version", "version", problem);
    if (!version)
        return problem;
    int32_t number = 0;
    if (auto wrong = readInt32(*version, "version", number))
        return wrong;
    if (number != SoundJsonVersion)
        return "\"version\" " + std::to_string(number) + " is not one this program reads (it reads version " +
               std::to_string(SoundJsonVersion) + ")";

    std::vector<std::string_view> known = {"format", "version", "waveTable", "envelopeTable", "fmTable"};
    for (const ParameterField& field : parameterFields())
        known.push_back(field.name);
    if (auto unknown = unknownKey(document, known, ""))
        return unknown;

    for (auto [name, table] :
         {std::pair {"waveTable", &sound.waveTable}, std::pair {"envelopeTable", &sound.envelopeTable},
          std::pair {"fmTable", &sound.fmTable}})
        if (auto wrong = readTable(document, name, *table))
            return wrong;

    for (const ParameterField& field : parameterFields()) {
        const std::string name(field.name);
        const Json* value = member(document, name, name, problem);
        if (!value)
            return problem;
        if (auto wrong = field.scalar ? readInt32(*value, name, sound.*(field.scalar))
                                      : readIntegers(*value, name, sound.*(field.perHarmonic)))
            return wrong;
    }
    return std::nullopt;
}

} // namespace

std::string soundToJson(const SoundParameters& sound)
{
    std::string json = "{\n";
    json += "  \"format\": \"" + std::string(SoundJsonFormat) + "\",\n";
    json += "  \"version\": " + std::to_string(SoundJsonVersion) + ",\n";
    json += "  \"waveTable\": " + tableObject(sound.waveTable) + ",\n";
    json += "  \"envelopeTable\": " + tableObject(sound.envelopeTable) + ",\n";
    json += "  \"fmTable\": " + tableObject(sound.fmTable);
    for (const ParameterField& field : parameterFields()) {
        json += ",\n  \"" + std::string(field.name) + "\": ";
        json +=
            field.scalar ? std::to_string(sound.*(field.scalar)) : integerList(sound.*(field.perHarmonic));
    }
    return json + "\n}\n";
}

DocumentReadResult readSoundJson(std::string_view text, SoundParameters& into)
{
    Builder builder(text.size());
    const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false);
    if (!parsed || builder.problem)
        return {false, builder.problem.value_or("this is not valid JSON")};

    // Every field is set from the document; the tables' kinds come from the defaults.
    SoundParameters described;
    described.resetToDefaults();
    if (std::optional<std::string> problem = readDocumentValue(builder.root, described))
        return {false, *problem};
    // Through the one document load, so that a JSON document loads as its binary twin does.
    return readDocument(writeDocument(described), into);
}

} // namespace kalvitone
