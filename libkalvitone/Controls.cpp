// The window's controls by index: their names and ranges from the model's control tables, and
// their positions read and set on a handle's set as the window's controls do it.

#include "Boundary.h"
#include "SoundHandle.h"

#include "model/ControlNames.h"
#include "model/ControlTable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace kalvitone;
using namespace kalvitone::capi;

namespace {

// One control with what the model's tables say of it.
struct Control {
    const ParameterControl* named;
    // Of bar, box and group, the one that matches named->kind is set and the other two stay null.
    // rangeOf, positionOf and kvt_sound_set_control choose their branch by these pointers, not by
    // the kind.
    const ScrollBarControl* bar = nullptr;
    const CheckBoxControl* box = nullptr;
    const RadioGroupControl* group = nullptr;
    std::string field; // its kvt_field_name
};

// Finds the setting by comparing member pointers, not names. A per-harmonic field gets its index
// appended, so index 3 gives the setting's name followed by "[3]". The result is empty when no
// setting matches.
std::string fieldName(const FieldRef& field)
{
    for (const ParameterField& setting : parameterFields()) {
        // The null test has to come first: two null member pointers compare equal, so without it a
        // per-harmonic field could match a setting that has no scalar.
        if (field.scalar && setting.scalar == field.scalar)
            return std::string(setting.name);
        if (field.perHarmonic && setting.perHarmonic == field.perHarmonic)
            return std::string(setting.name) + "[" + std::to_string(field.index) + "]";
    }
    return {};
}

// Built on first use and never destroyed, so that a call made while the process exits (from an
// atexit handler or another thread) still finds it.
const std::vector<Control>& controls()
{
    // The lambda runs once, even when several threads make the first call together. The list is
    // not changed afterwards, so references to its entries and the c_str() pointers given to
    // callers stay valid.
    static const std::vector<Control>& all = *[] {
        auto* list = new std::vector<Control>;
        for (const ParameterControl& named : parameterControls()) {
            Control control {&named, nullptr, nullptr, nullptr, {}};
            switch (named.kind) {
            case ParameterKind::ScrollBar:
                // The result is dereferenced on the next line, so a scroll bar in
                // parameterControls() needs its entry in the scroll bar table too. The same holds
                // for check boxes below.
                control.bar = findScrollBar(named.id);
                control.field = fieldName(control.bar->field);
                break;
            case ParameterKind::CheckBox:
                control.box = findCheckBox(named.id);
                control.field = fieldName(control.box->field);
                break;
            case ParameterKind::Choice:
                // A radio group goes by the id of its first button, so a choice in
                // parameterControls() must carry that id; with another one `group` would stay
                // null.
                for (const RadioGroupControl& group : radioGroups()) {
                    if (group.firstId == named.id)
                        control.group = &group;
                }
                control.field = fieldName(control.group->field);
                break;
            }
            // Adding an entry may move the earlier ones and their strings. That is harmless here
            // because no pointer into the list is given out before it is complete.
            list->push_back(control);
        }
        return list;
    }();
    return all;
}

// Reports a bad index by throwing, so it has to be called inside `guarded`, which turns the
// Failure into the caller's error code and text.
const Control& controlAt(size_t index)
{
    if (index >= controls().size())
        throw Failure {KVT_ERROR_OUT_OF_RANGE, "there is no control " + std::to_string(index) +
                                                   "; there are " + std::to_string(controls().size())};
    return controls()[index];
}

// Both ends are included. `line` and `page` are the small and the large step.
struct Range {
    int32_t minimum, maximum, line, page;
};

Range rangeOf(const Control& control)
{
    if (control.bar) {
        const ScrollBarControl& bar = *control.bar;
        return {bar.minimum, bar.maximum, lineStep(bar.minimum, bar.maximum),
                pageStep(bar.minimum, bar.maximum)};
    }
    // A group of three choices gives 0 to 2. Its steps are 1 because each position is a choice of
    // its own.
    if (control.group)
        return {0, control.group->count - 1, 1, 1};
    return {0, 1, 1, 1};
}

int32_t positionOf(const Control& control, const SoundParameters& set)
{
    if (control.bar)
        return positionFromField(control.bar->barId, set);
    if (control.box)
        return isTicked(*control.box, set) ? 1 : 0;
    // A choice's position is the raw field, not clamped: a set that holds a value outside the
    // group's range reports that value here, although kvt_sound_set_control would refuse it.
    return control.group->field.in(set);
}

} // namespace

extern "C" {

size_t kvt_control_count(void) { return controls().size(); }

int kvt_control_kind(size_t control)
{
    return guarded(-1, [&] {
        switch (controlAt(control).named->kind) {
        case ParameterKind::ScrollBar: return KVT_CONTROL_SCROLL_BAR;
        case ParameterKind::CheckBox: return KVT_CONTROL_CHECK_BOX;
        // Leaves the switch for the return behind it, so the lambda returns a value on each path.
        case ParameterKind::Choice: break;
        }
        return KVT_CONTROL_CHOICE;
    });
}

const char* kvt_control_name(size_t control)
{
    return guarded<const char*>(nullptr, [&] { return controlAt(control).named->name.c_str(); });
}

const char* kvt_control_group(size_t control)
{
    // The group titles are string literals, so data() ends in a '\0' (an empty one too).
    return guarded<const char*>(nullptr, [&] {
        const std::string_view group = controlAt(control).named->group;
        return group.empty() ? "" : group.data();
    });
}

// The text belongs to the library and must not be freed. It is empty, not NULL, when fieldName
// found no setting for the control.
const char* kvt_control_field(size_t control)
{
    return guarded<const char*>(nullptr, [&] { return controlAt(control).field.c_str(); });
}

// Each of the four pointers may be NULL, and that value is then left out, so a caller can ask for
// the limits alone.
int kvt_control_range(size_t control, int* minimum, int* maximum, int* line_step, int* page_step)
{
    return guarded(-1, [&] {
        const Range range = rangeOf(controlAt(control));
        for (auto [out, value] : {std::pair {minimum, range.minimum}, std::pair {maximum, range.maximum},
                                  std::pair {line_step, range.line}, std::pair {page_step, range.page}}) {
            if (out)
                *out = value;
        }
        return 0;
    });
}

const char* kvt_control_choice(size_t control, size_t choice)
{
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const Control& entry = controlAt(control);
        if (!entry.group)
            throw Failure {KVT_ERROR_OUT_OF_RANGE, "control " + std::to_string(control) + " (" +
                                                       entry.named->name + ") has no choices"};
        // The count is checked before `choice` is narrowed to int32_t; otherwise a 64-bit
        // 4294967296 would turn into choice 0. Beyond the count the caption stays empty and ends
        // in the failure below, as a choice without a caption does.
        const std::string_view caption =
            choice < size_t(entry.group->count) ? choiceCaption(entry.group->firstId, int32_t(choice)) : "";
        if (caption.empty())
            throw Failure {KVT_ERROR_OUT_OF_RANGE,
                           "the " + entry.named->name + " has no choice " + std::to_string(choice)};
        return caption.data();
    });
}

int kvt_sound_control(const kvt_sound* sound, size_t control, int* position)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        const Control& entry = controlAt(control);
        if (!position)
            failNull("position");
        *position = positionOf(entry, set);
        return 0;
    });
}

// The sound, the index and the position are checked before anything is stored, so a refused call
// leaves the set as it was. A position out of range is refused, not clamped.
int kvt_sound_set_control(kvt_sound* sound, size_t control, int position)
{
    return guarded(-1, [&] {
        SoundParameters& set = setOf(sound);
        const Control& entry = controlAt(control);
        const Range range = rangeOf(entry);
        if (position < range.minimum || position > range.maximum)
            throw Failure {KVT_ERROR_OUT_OF_RANGE,
                           "the " + entry.named->name + " takes " + std::to_string(range.minimum) + " to " +
                               std::to_string(range.maximum) + ", not " + std::to_string(position)};
        if (entry.bar) {
            storeFieldFromPosition(entry.bar->barId, position, set);
        } else if (entry.box) {
            // As a click on the box: the field toggles when the tick is to change.
            if (isTicked(*entry.box, set) != (position == 1)) {
                // Toggling, rather than storing `position`, leaves it to isTicked what a tick
                // means for this field. Zero becomes 1 and any other value becomes 0; when the
                // tick is already right, the field keeps even an unusual value.
                int32_t& field = entry.box->field.in(set);
                field = field == 0 ? 1 : 0;
            }
        } else if (entry.group->field.scalar == &SoundParameters::frequencyScale) {
            // The frequency scale is not stored directly like the other choices: the model's
            // function gets the whole set, not this one field.
            chooseFrequencyScale(position, set);
        } else {
            entry.group->field.in(set) = position;
        }
        return 0;
    });
}

// Returns the full length without the '\0', even when the text was cut. A first call with NULL and
// capacity 0 therefore tells the size needed, which is one byte more than the result.
int kvt_sound_control_text(const kvt_sound* sound, size_t control, char* out, size_t capacity)
{
    return guarded(-1, [&] {
        const SoundParameters& set = setOf(sound);
        const Control& entry = controlAt(control);
        if (!out && capacity > 0)
            failNull("out");
        // Just scroll bars have a label text; check boxes and choices give an empty one and the
        // result 0.
        const std::string text = entry.bar ? labelText(entry.bar->barId, positionOf(entry, set), set) : "";
        if (capacity > 0) {
            // Leaves one byte for the '\0': a 10-byte text with capacity 4 keeps 3 bytes and the
            // call returns 10. The test for capacity 0 above keeps the subtraction from wrapping
            // round.
            const size_t kept = std::min(text.size(), capacity - 1);
            std::memcpy(out, text.data(), kept);
            out[kept] = '\0';
        }
        return static_cast<int>(text.size());
    });
}

} // extern "C"
