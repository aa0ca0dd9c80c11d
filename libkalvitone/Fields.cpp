// The fields' names and descriptions: one entry for every setting and every element of a
// per-harmonic setting, in the order of the settings, made once from the model's field table
// (names, units), the window's control table (ranges) and the library's own list of controls
// (each field's control, named as the window names it).

#include "Fields.h"
#include "Boundary.h"

#include "design/ControlValues.h"
#include "model/ControlTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kalvitone::capi {

namespace {

// One field's description with the strings it points into.
struct FieldEntry {
    std::string name;
    std::string label;
    std::string unit;
    kvt_field info {};
};

const ScrollBarControl* barOf(const FieldRef& ref)
{
    for (const ScrollBarControl& bar : scrollBarsInInitOrder()) {
        if (bar.field == ref)
            return &bar;
    }
    return nullptr;
}

// The bar's range over every frequency scale (only the frequency bar's depends on it).
FieldRange widestRange(const ScrollBarControl& bar)
{
    FieldRange widest = barFieldRange(bar, 0);
    for (int32_t scale = 1; scale <= 2; ++scale) {
        const FieldRange range = barFieldRange(bar, scale);
        widest = {std::min(widest.minimum, range.minimum), std::max(widest.maximum, range.maximum)};
    }
    return widest;
}

FieldEntry entryFor(const ParameterField& field, int32_t index, const SoundParameters& defaults)
{
    FieldEntry entry;
    entry.name =
        field.scalar ? std::string(field.name) : std::string(field.name) + "[" + std::to_string(index) + "]";
    entry.unit = std::string(field.unit);
    const FieldRef ref = field.at(index);
    kvt_field& info = entry.info;
    info.default_value = ref.in(defaults);
    info.control = -1;
    info.control_kind = -1;
    entry.label = "Reserved";
    for (size_t control = 0; control < kvt_control_count(); ++control) {
        if (entry.name == kvt_control_field(control)) {
            info.control = static_cast<int32_t>(control);
            info.control_kind = kvt_control_kind(control);
            entry.label = kvt_control_name(control);
        }
    }
    if (const ScrollBarControl* bar = barOf(ref)) {
        const FieldRange range = widestRange(*bar);
        info.minimum = range.minimum;
        info.maximum = range.maximum;
    } else if (info.control >= 0) {
        // A check box's field is 0 or 1, a radio group's the offset of its chosen button.
        int maximum = 0;
        kvt_control_range(static_cast<size_t>(info.control), nullptr, &maximum, nullptr, nullptr);
        info.maximum = maximum;
    }
    return entry;
}

// Built on first use and never destroyed, so that a call made while the process exits (from an
// atexit handler or another thread) still finds it.
const std::vector<FieldEntry>& fieldTable()
{
    static const std::vector<FieldEntry>& table = *[] {
        auto* entries = new std::vector<FieldEntry>;
        const SoundParameters defaults = design::controlDefaults();
        for (const ParameterField& field : parameterFields()) {
            const int32_t count = field.scalar ? 1 : HarmonicCount;
            for (int32_t i = 0; i < count; ++i)
                entries->push_back(entryFor(field, i, defaults));
        }
        // The pointers go in once every string has its final place.
        for (FieldEntry& entry : *entries) {
            entry.info.name = entry.name.c_str();
            entry.info.label = entry.label.c_str();
            entry.info.unit = entry.unit.c_str();
        }
        return entries;
    }();
    return table;
}

const FieldEntry& entryAt(size_t index)
{
    const std::vector<FieldEntry>& table = fieldTable();
    if (index >= table.size())
        failIndex("field", index, table.size());
    return table[index];
}

} // namespace

SettingAssignment fieldNamed(const char* name)
{
    if (!name)
        failNull("name");
    const std::string text(name);
    if (text.find('=') != std::string::npos)
        throw Failure {KVT_ERROR_UNKNOWN_NAME, "unknown setting '" + text + "'"};
    SettingAssignmentParse parsed = parseSettingName(text);
    if (!parsed.assignment)
        throw Failure {KVT_ERROR_UNKNOWN_NAME, parsed.problem};
    return *parsed.assignment;
}

} // namespace kalvitone::capi

using namespace kalvitone;
using namespace kalvitone::capi;

extern "C" {

size_t kvt_field_count(void)
{
    return guarded<size_t>(0, [] { return fieldTable().size(); });
}

const char* kvt_field_name(size_t index)
{
    return guarded<const char*>(nullptr, [&] { return entryAt(index).info.name; });
}

const kvt_field* kvt_field_info(size_t index)
{
    return guarded<const kvt_field*>(nullptr, [&] { return &entryAt(index).info; });
}

} // extern "C"
