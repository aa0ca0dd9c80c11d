// The sound handles: making, copying, loading and saving them, and their fields by name.

#include "Boundary.h"
#include "SoundHandle.h"

#include "design/ControlValues.h"
#include "model/ControlTable.h"
#include "model/SettingAssignment.h"
#include "model/SoundDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kalvitone::capi {

SoundParameters& setOf(kvt_sound* sound)
{
    if (!sound)
        failNull("sound");
    return sound->set;
}

const SoundParameters& setOf(const kvt_sound* sound)
{
    if (!sound)
        failNull("sound");
    return sound->set;
}

namespace {

// The field `name` stands for ("durationMs", "harmonicVolume[3]"), resolved by the same parser
// as the tool's --set, or a Failure naming what is wrong.
SettingAssignment fieldNamed(const char* name)
{
    if (!name)
        failNull("name");
    const std::string text(name);
    if (text.find('=') != std::string::npos)
        throw Failure {"unknown setting '" + text + "'"};
    SettingAssignmentParse parsed = parseSettingName(text);
    if (!parsed.assignment)
        throw Failure {parsed.problem};
    return *parsed.assignment;
}

int32_t valueOf(const SoundParameters& set, const SettingAssignment& field)
{
    return field.field->at(field.index).in(set);
}

// Every name kvt_field_name gives, in the order of the settings (parameterFields(), as --print
// lists them): a scalar's name, or each element's.
const std::vector<std::string>& fieldNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ParameterField& field : parameterFields()) {
            if (field.scalar) {
                all.emplace_back(field.name);
                continue;
            }
            for (int32_t i = 0; i < HarmonicCount; ++i)
                all.push_back(std::string(field.name) + "[" + std::to_string(i) + "]");
        }
        return all;
    }();
    return names;
}

} // namespace

} // namespace kalvitone::capi

using namespace kalvitone;
using namespace kalvitone::capi;

extern "C" {

kvt_sound* kvt_sound_new(void)
{
    return guarded<kvt_sound*>(nullptr, [] {
        // The set a fresh start renders.
        return std::make_unique<kvt_sound>(kvt_sound {design::controlDefaults()}).release();
    });
}

kvt_sound* kvt_sound_copy(const kvt_sound* sound)
{
    return guarded<kvt_sound*>(
        nullptr, [&] { return std::make_unique<kvt_sound>(kvt_sound {setOf(sound)}).release(); });
}

void kvt_sound_free(kvt_sound* sound) { delete sound; }

int kvt_sound_load(kvt_sound* sound, const void* data, size_t size)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        if (!data && size > 0)
            failNull("data");
        // As the tool reads a document: into the defaults, then the controls' write-back. The
        // handle changes only once the whole document has been read.
        SoundParameters loaded;
        loaded.resetToDefaults();
        const auto* bytes = static_cast<const uint8_t*>(data);
        const DocumentReadResult read =
            readDocument(std::span<const uint8_t>(bytes, bytes ? size : 0), loaded);
        if (!read.ok)
            throw Failure {"not a sound document: " + read.problem};
        writeBackScrollBarFields(loaded);
        target = loaded;
        return 0;
    });
}

int kvt_sound_save(const kvt_sound* sound, void* out, size_t capacity)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        if (!out)
            failNull("out");
        if (capacity < DocumentSize)
            throw Failure {"the buffer holds " + std::to_string(capacity) +
                           " bytes; a sound document needs " + std::to_string(DocumentSize)};
        const std::vector<uint8_t> document = writeDocument(set);
        std::memcpy(out, document.data(), document.size());
        return static_cast<int>(document.size());
    });
}

int kvt_sound_set(kvt_sound* sound, const char* name, long value)
{
    return guarded(-1, [&] {
        SoundParameters& target = setOf(sound);
        SettingAssignment assignment = fieldNamed(name);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw Failure {"the value " + std::to_string(value) + " of " + name + " is not a 32-bit integer"};
        assignment.value = static_cast<int32_t>(value);
        // As --set: stored, then the controls write their fields back.
        SoundParameters changed = target;
        assignment.applyTo(changed);
        writeBackScrollBarFields(changed);
        target = changed;
        return 0;
    });
}

int kvt_sound_get(const kvt_sound* sound, const char* name, long* value)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        const SettingAssignment field = fieldNamed(name);
        if (!value)
            failNull("value");
        *value = valueOf(set, field);
        return 0;
    });
}

size_t kvt_field_count(void)
{
    return guarded<size_t>(0, [] { return fieldNames().size(); });
}

const char* kvt_field_name(size_t index)
{
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const std::vector<std::string>& names = fieldNames();
        if (index >= names.size())
            throw Failure {"there is no field " + std::to_string(index) + "; there are " +
                           std::to_string(names.size())};
        return names[index].c_str();
    });
}

} // extern "C"
