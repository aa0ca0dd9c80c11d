// The three curves of a handle's set: their points, the curve editor's drag, the preset shapes,
// Smooth and Normalize, each as the window's curve editor does it, and a table file read into
// one as the tool reads it.

#include "Boundary.h"
#include "SoundHandle.h"

#include "model/ControlNames.h"
#include "model/CurveEditing.h"
#include "model/CurvePresets.h"
#include "model/CurveTable.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

using namespace kalvitone;
using namespace kalvitone::capi;

namespace {

// The curves in the order of KVT_CURVE_WAVE, _ENVELOPE and _FM, which is that of curvePanes().
constexpr CurveTable SoundParameters::*curveMembers[] = {
    &SoundParameters::waveTable, &SoundParameters::envelopeTable, &SoundParameters::fmTable};

// Guards the index into curveMembers and curvePanes(). `curve` comes from the caller as a plain
// int, so negative values have to be refused as well.
void checkCurve(int curve)
{
    if (curve < 0 || curve >= int(std::size(curveMembers)))
        throw Failure {KVT_ERROR_OUT_OF_RANGE, "there is no curve " + std::to_string(curve) +
                                                   "; the curves are 0 (waveform), 1 "
                                                   "(envelope) and 2 (FM)"};
}

// Gives the curve inside the set itself, not a copy, so what a caller does to the result changes
// the sound at once. The const overload below serves the calls that just read.
CurveTable& curveOf(SoundParameters& set, int curve)
{
    checkCurve(curve);
    return set.*curveMembers[curve];
}

const CurveTable& curveOf(const SoundParameters& set, int curve)
{
    checkCurve(curve);
    return set.*curveMembers[curve];
}

// A table of the curve's kind with the default points: what a sound's curve is before any
// document, for the calls that take no sound.
const CurveTable& defaultCurve(int curve)
{
    // Built once, on the first call, and just read afterwards, so threads can share it.
    static const SoundParameters defaults = [] {
        SoundParameters set;
        set.resetToDefaults();
        return set;
    }();
    checkCurve(curve);
    return defaults.*curveMembers[curve];
}

// `handles` is how many handles the editor shows and `handle` is one of them, counted from 0: with
// 16 handles, 0 to 15 are accepted.
void checkHandle(int handles, int handle)
{
    if (handles != 8 && handles != 16 && handles != 32 && handles != 64)
        throw Failure {KVT_ERROR_OUT_OF_RANGE,
                       "the curve editor shows 8, 16, 32 or 64 handles, not " + std::to_string(handles)};
    if (handle < 0 || handle >= handles)
        throw Failure {KVT_ERROR_OUT_OF_RANGE,
                       "there is no handle " + std::to_string(handle) + " of " + std::to_string(handles)};
}

// Throws for an index past the last preset, so it needs `guarded` around it like the other checks
// here.
const CurvePreset& presetAt(size_t preset)
{
    if (preset >= curvePresets().size())
        throw Failure {KVT_ERROR_OUT_OF_RANGE, "there is no preset " + std::to_string(preset) +
                                                   "; there are " + std::to_string(curvePresets().size())};
    return curvePresets()[preset];
}

const CurvePane& paneOf(int curve)
{
    checkCurve(curve);
    // The cast is sound because checkCurve has already refused negative numbers, which would
    // become huge indices.
    return curvePanes()[static_cast<size_t>(curve)];
}

} // namespace

extern "C" {

const char* kvt_curve_name(int curve)
{
    // The view's length is lost at this boundary, so the names and descriptions of the panes must
    // end in a '\0'.
    return guarded<const char*>(nullptr, [&] { return paneOf(curve).name.data(); });
}

const char* kvt_curve_description(int curve)
{
    return guarded<const char*>(nullptr, [&] { return paneOf(curve).description.data(); });
}

// Answers from the default curve, so no sound is needed. Either pointer may be NULL. is_signed is
// the reverse of the table's unipolar flag.
int kvt_curve_kind(int curve, int* periodic, int* is_signed)
{
    return guarded(-1, [&] {
        const CurveTable& table = defaultCurve(curve);
        if (periodic)
            *periodic = table.periodic != 0;
        if (is_signed)
            *is_signed = table.unipolar == 0;
        return 0;
    });
}

// The caller's array must have room for all CurvePointCount points; no size is passed that could
// be checked.
int kvt_sound_curve(const kvt_sound* sound, int curve, int32_t* points)
{
    return guarded(-1, [&] {
        const CurveTable& table = curveOf(setOf(sound), curve);
        if (!points)
            failNull("points");
        std::copy(table.values.begin(), table.values.end(), points);
        return 0;
    });
}

// Reads CurvePointCount points and stores them as given, without limiting their values. The
// table's periodic and unipolar flags stay as they are.
int kvt_sound_set_curve(kvt_sound* sound, int curve, const int32_t* points)
{
    return guarded(-1, [&] {
        CurveTable& table = curveOf(setOf(sound), curve);
        if (!points)
            failNull("points");
        std::copy(points, points + CurvePointCount, table.values.begin());
        return 0;
    });
}

// The result is the index of the curve point that the handle stands on, not its value; -1 means a
// failure.
int kvt_curve_handle_point(int curve, int handles, int handle)
{
    return guarded(-1, [&] {
        checkHandle(handles, handle);
        return static_cast<int>(defaultCurve(curve).handlePoint(handle, handles));
    });
}

int kvt_sound_drag_curve(kvt_sound* sound, int curve, int handles, int handle, int32_t value)
{
    return guarded(-1, [&] {
        CurveTable& table = curveOf(setOf(sound), curve);
        checkHandle(handles, handle);
        // The handle goes before the number of handles here and in handlePoint, the reverse of the
        // order in the kvt_ functions. Both are ints, so a swap would compile.
        dragHandle(table, handle, handles, value);
        return 0;
    });
}

// Turns a row of an editor `height` rows high into a curve value, the kind of value that
// kvt_sound_drag_curve takes.
int kvt_curve_drag_value(int curve, int height, int row, int32_t* value)
{
    return guarded(-1, [&] {
        const CurveTable& table = defaultCurve(curve);
        if (!value)
            failNull("value");
        *value = dragValue(table, height, row);
        return 0;
    });
}

size_t kvt_curve_preset_count(void) { return curvePresets().size(); }

// The caption can depend on the curve: the same preset may be named differently for a periodic
// curve, so `curve` is checked and used here as well.
const char* kvt_curve_preset_name(int curve, size_t preset)
{
    return guarded<const char*>(nullptr, [&] {
        // The captions are string literals: data() ends in a '\0'.
        return presetCaption(presetAt(preset), defaultCurve(curve).periodic != 0).data();
    });
}

int kvt_sound_apply_preset(kvt_sound* sound, int curve, size_t preset, int multiplier, uint64_t seed)
{
    return guarded(-1, [&] {
        CurveTable& table = curveOf(setOf(sound), curve);
        const CurvePreset shape = presetAt(preset);
        // Checked whatever the preset is, so a caller must pass a multiplier within the limits
        // even for a shape that has no use for it.
        if (multiplier < LowestSineMultiplier || multiplier > HighestSineMultiplier)
            throw Failure {KVT_ERROR_OUT_OF_RANGE, "a sine multiplier of " + std::to_string(multiplier) +
                                                       " is outside " + std::to_string(LowestSineMultiplier) +
                                                       " .. " + std::to_string(HighestSineMultiplier)};
        // Just the low 32 bits of the seed count: 1 and 4294967297 start from the same state. The
        // state is local to the call, so a repeated call with the same seed starts the same way.
        uint32_t state = static_cast<uint32_t>(seed);
        applyPreset(table, shape, multiplier, state);
        return 0;
    });
}

// Runs smooth() once on the curve in place; a caller who wants it smoother calls again.
int kvt_sound_smooth_curve(kvt_sound* sound, int curve)
{
    return guarded(-1, [&] {
        curveOf(setOf(sound), curve).smooth();
        return 0;
    });
}

int kvt_sound_normalize_curve(kvt_sound* sound, int curve)
{
    return guarded(-1, [&] {
        curveOf(setOf(sound), curve).normalize();
        return 0;
    });
}

int kvt_sound_load_table(kvt_sound* sound, int curve, const void* data, size_t size)
{
    return guarded(-1, [&] {
        CurveTable& table = curveOf(setOf(sound), curve);
        // NULL with size 0 is let through and becomes an empty span, which then goes to the stream
        // check like any other data.
        if (!data && size > 0)
            failNull("data");
        // As the tool reads a table file: its first stream, checked, then read into the curve,
        // which converts points of the other kind.
        const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(data), data ? size : 0);
        if (std::optional<std::string> problem = curveStreamProblem(bytes, 0))
            throw Failure {KVT_ERROR_NOT_A_TABLE, "not a table file: " + *problem};
        // Reading goes into a copy, so a stream that fails halfway leaves the sound's curve
        // untouched. The copy starts from the present table because its kind decides how the
        // points are converted.
        CurveTable read = table;
        // first() requires at least CurveStreamSize bytes, so the check above must stay in front
        // of it. Bytes after the first stream are ignored.
        ByteReader reader {bytes.first(CurveStreamSize)};
        if (!read.readStream(reader))
            throw Failure {KVT_ERROR_NOT_A_TABLE, "not a table file: it holds no curve stream"};
        table = read;
        return 0;
    });
}

} // extern "C"
