/*
 * Maps setting and curve names to bits, and uses those bits to carry locked parts from one sound
 * into another. bitOf defines the numbering, fields first and curves after them, and keep and
 * names follow the same order. lockNameOfControl leads from a window control to the name that set
 * and isLocked accept.
 */
#include "design/LockSet.h"

#include "model/ControlTable.h"
#include "model/ParameterFields.h"

#include <array>
#include <cassert>
#include <optional>

namespace kalvitone::design {

namespace {

struct CurveName {
    std::string_view name;
    // A pointer to member, so one entry serves for both sounds in keep.
    CurveTable SoundParameters::*table;
    int32_t paneId; // the main window's pane that shows it
};

constexpr std::array<CurveName, 3> curves = {{
    {"wave", &SoundParameters::waveTable, MainWindowId::WavePane},
    {"envelope", &SoundParameters::envelopeTable, MainWindowId::EnvelopePane},
    {"fm", &SoundParameters::fmTable, MainWindowId::FmPane},
}};

// The name of the setting `field` is an element of.
std::string_view fieldName(const FieldRef& field)
{
    for (const ParameterField& setting : parameterFields()) {
        // A FieldRef may have either pointer null, and two nulls compare equal, so each is tested
        // before it is compared. The element number is ignored: all harmonics of a setting share
        // one name and therefore one lock.
        if ((field.scalar && setting.scalar == field.scalar) ||
            (field.perHarmonic && setting.perHarmonic == field.perHarmonic))
            return setting.name;
    }
    return {};
}

// The bit of `name`: a field's index in parameterFields(), or after them a curve's.
std::optional<size_t> bitOf(std::string_view name)
{
    const auto fields = parameterFields();
    // Curves take the bits after the fields: with n fields, wave is n, envelope n + 1 and fm n +
    // 2. All of them must fit the set's capacity.
    assert(fields.size() + curves.size() <= LockSet::Capacity);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name)
            return i;
    }
    for (size_t i = 0; i < curves.size(); ++i) {
        if (curves[i].name == name)
            return fields.size() + i;
    }
    return std::nullopt;
}

} // namespace

bool LockSet::set(std::string_view name, bool locked)
{
    const std::optional<size_t> bit = bitOf(name);
    // An unknown name changes nothing and is reported to the caller; isLocked simply answers false
    // for one.
    if (!bit)
        return false;
    locked_.set(*bit, locked);
    return true;
}

bool LockSet::isLocked(std::string_view name) const
{
    const std::optional<size_t> bit = bitOf(name);
    return bit && locked_.test(*bit);
}

void LockSet::keep(const SoundParameters& original, SoundParameters& varied) const
{
    if (empty())
        return;
    const auto fields = parameterFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!locked_.test(i))
            continue;
        // An entry without a scalar member is a per-harmonic one, which is copied as a whole.
        if (fields[i].scalar)
            varied.*fields[i].scalar = original.*fields[i].scalar;
        else
            varied.*fields[i].perHarmonic = original.*fields[i].perHarmonic;
    }
    for (size_t i = 0; i < curves.size(); ++i) {
        if (locked_.test(fields.size() + i))
            varied.*curves[i].table = original.*curves[i].table;
    }
    // A base frequency is kept together with its scale, even if the scale itself is not locked.
    // This comes after the copying loop because it adjusts what the loop has left in varied.
    if (isLocked("baseFrequency")) {
        varied.frequencyScale = original.frequencyScale;
    } else if (isLocked("frequencyScale")) {
        // Only the scale was kept here, while the base frequency was made under the varied sound's
        // own scale. Passing it through the bar again stores a value that the bar can show under
        // the kept scale.
        const int32_t bar = MainWindowId::BaseFrequencyBar;
        storeFieldFromPosition(bar, positionFromField(bar, varied), varied);
    }
}

std::string_view lockNameOfControl(int32_t controlId)
{
    if (const ScrollBarControl* bar = findScrollBar(controlId))
        return fieldName(bar->field);
    if (const CheckBoxControl* box = findCheckBox(controlId))
        return fieldName(box->field);
    for (const RadioGroupControl& group : radioGroups()) {
        // The buttons of a group have consecutive ids, so a firstId of 100 and a count of 3 cover
        // 100..102.
        if (controlId >= group.firstId && controlId < group.firstId + group.count)
            return fieldName(group.field);
    }
    for (const CurveName& curve : curves) {
        if (curve.paneId == controlId)
            return curve.name;
    }
    // An empty name means that the control has no lock.
    return {};
}

std::vector<std::string_view> LockSet::names()
{
    // The order matches the bit numbers of bitOf.
    std::vector<std::string_view> all;
    for (const ParameterField& field : parameterFields())
        all.push_back(field.name);
    for (const CurveName& curve : curves)
        all.push_back(curve.name);
    return all;
}

std::string LockSet::nameList()
{
    std::string text;
    for (const std::string_view name : names())
        text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

} // namespace kalvitone::design
