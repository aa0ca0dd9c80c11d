// The window's controls and curves through the C interface: every control names a field the
// library knows, positions set fields as the window's controls do and show the window's texts,
// the curve editor's drag, presets, Smooth and Normalize, and the errors that change nothing.

#include "kalvitone/kalvitone.h"
#include "tests/capi/SoundHandles.h"

#include "model/CurveEditing.h"
#include "model/SoundDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kalvitone::testing {
namespace {

// Turns a control's window name into its index, so the tests do not depend on the order of the
// controls. An unknown name fails the test but still returns 0, so the caller carries on with the
// first control and its later failures may only follow from this one.
size_t controlNamed(const std::string& name)
{
    for (size_t i = 0; i < kvt_control_count(); ++i) {
        if (name == kvt_control_name(i))
            return i;
    }
    ADD_FAILURE() << "no control " << name;
    return 0;
}

// EXPECT rather than ASSERT, here and in textOf, because gtest's ASSERT macros return without a
// value and do not compile in a function that returns one.
long fieldOf(const kvt_sound* sound, const char* name)
{
    long value = 0;
    EXPECT_EQ(kvt_sound_get(sound, name, &value), 0) << kvt_last_error();
    return value;
}

std::string textOf(const kvt_sound* sound, size_t control)
{
    // The returned length is that of the whole text even when the buffer cuts it, so GE 0 only
    // rules out an error. A text of more than 63 characters would arrive cut and fail the caller's
    // comparison.
    char text[64];
    const int length = kvt_sound_control_text(sound, control, text, sizeof text);
    EXPECT_GE(length, 0) << kvt_last_error();
    return text;
}

TEST(LibraryControls, EachNamesAFieldOnceWithARangeAndAGroup)
{
    // Both sets live across the loop: insert().second turns false as soon as two controls share a
    // field or a name.
    std::set<std::string> fields, names;
    for (size_t i = 0; i < kvt_control_count(); ++i) {
        SCOPED_TRACE(kvt_control_name(i));
        const Sound sound(kvt_sound_new());
        long value = 0;
        // Only the return value matters here: it shows that the library accepts the control's
        // field name.
        EXPECT_EQ(kvt_sound_get(sound.get(), kvt_control_field(i), &value), 0) << kvt_last_error();
        EXPECT_TRUE(fields.insert(kvt_control_field(i)).second) << "a second control for the field";
        EXPECT_TRUE(names.insert(kvt_control_name(i)).second) << "a second control of the name";
        int minimum = 0, maximum = 0, line = 0, page = 0;
        ASSERT_EQ(kvt_control_range(i, &minimum, &maximum, &line, &page), 0);
        EXPECT_LT(minimum, maximum);
        EXPECT_GE(line, 1);
        // A page step may equal the line step but not be smaller.
        EXPECT_GE(page, line);
        // The default sound's controls all stand inside their ranges.
        int position = -1;
        ASSERT_EQ(kvt_sound_control(sound.get(), i, &position), 0);
        EXPECT_GE(position, minimum);
        EXPECT_LE(position, maximum);
        // Compares two truths, so it fails both ways: when a control other than Loop has no group,
        // and when Loop gets one.
        EXPECT_EQ(kvt_control_group(i) == std::string(), kvt_control_name(i) == std::string("Loop"));
        // A choice control's positions index its choices from 0, so each position up to the
        // maximum needs a name.
        if (kvt_control_kind(i) == KVT_CONTROL_CHOICE) {
            for (int choice = 0; choice <= maximum; ++choice)
                EXPECT_NE(kvt_control_choice(i, size_t(choice)), nullptr);
            // The null just past the maximum ties the number of names to the range: a choice added
            // without raising the maximum fails here.
            EXPECT_EQ(kvt_control_choice(i, size_t(maximum) + 1), nullptr);
        } else {
            EXPECT_EQ(kvt_control_choice(i, 0), nullptr);
        }
    }
    // Every setting behind a control of the window: 31 bars, 19 boxes and three radio groups.
    EXPECT_EQ(fields.size(), 53u);
    // The count is the first index past the end, and here it is answered with -1 or null.
    EXPECT_EQ(kvt_control_kind(kvt_control_count()), -1);
    EXPECT_EQ(kvt_control_name(kvt_control_count()), nullptr);
}

TEST(LibraryControls, APositionSetsTheFieldAndShowsTheWindowsText)
{
    // One position set on a new sound, with the raw field value and the text it must give. The
    // scales differ by control: Duration counts in steps of 5 ms (150 gives 750), Stereo direction
    // turns the sign, Stereo is the inverse of the field mono, and a negative harmonic multiple is
    // a divisor (-8 shows as 1/8). An empty text means the control shows none.
    struct Case {
        const char* control;
        int position;
        const char* field;
        long value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        { "Base frequency", 960, "baseFrequency", 480, "480 Hz" },
        { "Duration", 150, "durationMs", 750, "0.750 Sec" },
        { "Stereo direction", 45, "stereoDirection", -45, "-45\u00B0" },
        { "Harmonic 1 multiple", 11, "harmonicMultiplier[0]", -8, "1/8" },
        { "Harmonic 8 level", 62, "harmonicVolume[7]", 20157, "61%" },
        { "FM maximum", 40, "fmMaxPercent", 400, "400%" },
        { "FM Auto range", 16256, "fmAutoRange", 16256, "49%" },
        { "Echo delay", 250, "echoDelayMs", 250, "250" },
        { "Stereo", 1, "mono", 0, "" },
        { "Stereo", 0, "mono", 1, "" },
        { "Sample rate", 2, "sampleRateIndex", 2, "" },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.position));
        // A new sound for each case keeps the frequency scale and the other settings at their
        // defaults, on which values such as 960 to 480 Hz depend.
        const Sound sound(kvt_sound_new());
        const size_t control = controlNamed(c.control);
        ASSERT_EQ(kvt_sound_set_control(sound.get(), control, c.position), 0) << kvt_last_error();
        EXPECT_EQ(fieldOf(sound.get(), c.field), c.value);
        // The position read back must be the one set, even where the field is a rounded number:
        // level 62 stores 20157 and must come back as 62, although its text says 61%.
        int position = -1;
        kvt_sound_control(sound.get(), control, &position);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(textOf(sound.get(), control), c.text);
    }
}

TEST(LibraryControls, AFrequencyScaleKeepsTheBarWhereItIsAsItsButtonDoes)
{
    // The frequency is converted by the ratio of the scales, and the bar, clamped, then writes it.
    const Sound sound(kvt_sound_new());
    const size_t frequency = controlNamed("Base frequency"), scale = controlNamed("Frequency scale");
    EXPECT_STREQ(kvt_control_choice(scale, 0), "x10");
    ASSERT_EQ(kvt_sound_set_control(sound.get(), frequency, 960), 0);
    // With the bar at 960, moving to x10 divides 480 Hz by ten. The later step from choice 0 to
    // choice 2 multiplies by a hundred at once, 48 to 4800, so the ratio has to come from both the
    // old and the new scale.
    ASSERT_EQ(kvt_sound_set_control(sound.get(), scale, 0), 0);
    EXPECT_EQ(fieldOf(sound.get(), "baseFrequency"), 48);
    EXPECT_EQ(textOf(sound.get(), frequency), "48 Hz");
    ASSERT_EQ(kvt_sound_set_control(sound.get(), scale, 2), 0);
    EXPECT_EQ(fieldOf(sound.get(), "baseFrequency"), 4800);
    // On this scale 960 stands for 4800 Hz, 5 Hz a position, so position 1 is 5 Hz. A hundredth of
    // that is below one whole hertz, which drives the conversion to the clamped end of the bar.
    ASSERT_EQ(kvt_sound_set_control(sound.get(), frequency, 1), 0);
    ASSERT_EQ(kvt_sound_set_control(sound.get(), scale, 0), 0); // 0 Hz: the bar at its lowest
    EXPECT_EQ(fieldOf(sound.get(), "baseFrequency"), 0);
    int position = 0;
    kvt_sound_control(sound.get(), frequency, &position);
    EXPECT_EQ(position, 1);
}

TEST(LibraryControls, ATickTogglesTheFieldOnlyWhenItChanges)
{
    const Sound sound(kvt_sound_new());
    const size_t echo = controlNamed("Echo on");
    ASSERT_EQ(kvt_sound_set(sound.get(), "echoOn", 7), 0); // ticked by any non-zero value
    // The box is already ticked, so setting 1 must leave the 7 alone; code that simply wrote the
    // position into the field would turn it into 1.
    ASSERT_EQ(kvt_sound_set_control(sound.get(), echo, 1), 0);
    EXPECT_EQ(fieldOf(sound.get(), "echoOn"), 7);
    ASSERT_EQ(kvt_sound_set_control(sound.get(), echo, 0), 0);
    EXPECT_EQ(fieldOf(sound.get(), "echoOn"), 0);
}

TEST(LibraryControls, RefusedCallsChangeNothing)
{
    const Sound sound(kvt_sound_new());
    // The saved document stands for the sound's whole saved state. It is compared once after all
    // the refused calls, so a mismatch does not tell which of them made the change.
    const std::vector<uint8_t> before = documentOf(sound.get());
    EXPECT_EQ(kvt_sound_set_control(sound.get(), controlNamed("Duration"), 2001), -1);
    // Must be read before the next refused call, which sets an error of its own.
    EXPECT_STREQ(kvt_last_error(), "the Duration takes 20 to 2000, not 2001");
    EXPECT_EQ(kvt_sound_set_control(sound.get(), kvt_control_count(), 0), -1);
    // Each drag has one wrong argument: 12 is no accepted number of handles, handle 8 of 8 is one
    // past the last since handles count from 0, and 3 is no curve.
    EXPECT_EQ(kvt_sound_drag_curve(sound.get(), KVT_CURVE_FM, 12, 0, 100), -1);
    EXPECT_EQ(kvt_sound_drag_curve(sound.get(), KVT_CURVE_FM, 8, 8, 100), -1);
    EXPECT_EQ(kvt_sound_drag_curve(sound.get(), 3, 8, 0, 100), -1);
    EXPECT_EQ(kvt_sound_apply_preset(sound.get(), KVT_CURVE_WAVE, 4, 17, 0), -1);
    EXPECT_EQ(kvt_sound_apply_preset(sound.get(), KVT_CURVE_WAVE, kvt_curve_preset_count(), 1, 0), -1);
    // The buffer is a real one of 64 points, so the curve number is the only reason to refuse.
    EXPECT_EQ(kvt_sound_set_curve(sound.get(), -1, std::vector<int32_t>(64).data()), -1);
    EXPECT_EQ(documentOf(sound.get()), before);
    char text[4] = "xyz";
    // The result is the length of the full text, "0.750 Sec" with 9 characters, not of the 3 that
    // fit, so a caller can tell that the text was cut. It also shows the duration still at its
    // default after the refused 2001.
    EXPECT_EQ(kvt_sound_control_text(sound.get(), controlNamed("Duration"), text, sizeof text), 9);
    EXPECT_STREQ(text, "0.7"); // cut to fit, with its NUL
}

TEST(LibraryCurves, ADragIsTheEditorsDrag)
{
    // The sound is shared by both curves, but each round reads its curve afresh and gives the
    // model the same starting points, so the two drags can differ only in their code.
    const Sound sound(kvt_sound_new());
    for (const int curve : {KVT_CURVE_WAVE, KVT_CURVE_ENVELOPE}) {
        SCOPED_TRACE(kvt_curve_name(curve));
        std::vector<int32_t> points(KVT_CURVE_POINTS);
        ASSERT_EQ(kvt_sound_curve(sound.get(), curve, points.data()), 0);
        CurveTable expected;
        int periodic = 0, isSigned = 0;
        kvt_curve_kind(curve, &periodic, &isSigned);
        // The second argument is the opposite of isSigned; passing it straight would build a table
        // of the other kind, with other limits for the drag.
        expected.init(periodic, isSigned ? 0 : 1);
        std::copy(points.begin(), points.end(), expected.values.begin());
        // Row 10 of a plot 100 rows high, handle 3 of 16.
        int32_t value = 0;
        // The plot's row becomes a curve value first. That value then feeds both the model's drag
        // and the library's, so a wrong conversion shows here and not as a wrong drag.
        ASSERT_EQ(kvt_curve_drag_value(curve, 100, 10, &value), 0);
        EXPECT_EQ(value, dragValue(expected, 100, 10));
        dragHandle(expected, 3, 16, value);
        ASSERT_EQ(kvt_sound_drag_curve(sound.get(), curve, 16, 3, value), 0);
        ASSERT_EQ(kvt_sound_curve(sound.get(), curve, points.data()), 0);
        EXPECT_EQ(points, std::vector<int32_t>(expected.values.begin(), expected.values.end()));
        // The point under the handle must take the dragged value exactly, whatever happens to its
        // neighbours.
        EXPECT_EQ(points[size_t(kvt_curve_handle_point(curve, 16, 3))], value);
    }
}

TEST(LibraryCurves, PresetsBySeedAndKindThenSmoothAndNormalize)
{
    // Preset names depend on the curve: index 0 is a different shape for the wave and for the
    // envelope.
    EXPECT_STREQ(kvt_curve_preset_name(KVT_CURVE_WAVE, 0), "Triangle");
    EXPECT_STREQ(kvt_curve_preset_name(KVT_CURVE_ENVELOPE, 0), "Ramp Up");
    // Every call starts from a new sound, so two results can differ only through the preset and
    // the seed.
    const auto curveAfter = [](size_t preset, unsigned long seed) {
        const Sound sound(kvt_sound_new());
        EXPECT_EQ(kvt_sound_apply_preset(sound.get(), KVT_CURVE_WAVE, preset, 3, seed), 0);
        std::vector<int32_t> points(KVT_CURVE_POINTS);
        kvt_sound_curve(sound.get(), KVT_CURVE_WAVE, points.data());
        return points;
    };
    // Found by name, so presets may be reordered without touching the test.
    size_t random = 0;
    while (std::string(kvt_curve_preset_name(KVT_CURVE_WAVE, random)) != "Random")
        ++random;
    EXPECT_EQ(curveAfter(random, 5), curveAfter(random, 5));
    EXPECT_NE(curveAfter(random, 5), curveAfter(random, 6));

    // Smooth and Normalize are the editor's, on a step.
    const Sound sound(kvt_sound_new());
    CurveTable expected;
    // Same kind as the envelope curve: not periodic, and not signed. Points 32 to 63 are then
    // raised to 16000 to make the step.
    expected.init(0, 1);
    std::fill(expected.values.begin() + 32, expected.values.end(), 16000);
    ASSERT_EQ(kvt_sound_set_curve(sound.get(), KVT_CURVE_ENVELOPE, expected.values.data()), 0);
    std::vector<int32_t> points(KVT_CURVE_POINTS);
    using Change = int (*)(kvt_sound*, int);
    // Pairs each library call with the model's method. The order counts, since neither side is
    // reset between the steps: Normalize works on the curve that Smooth has left.
    const std::pair<Change, void (CurveTable::*)()> steps[] = {
        {kvt_sound_smooth_curve, &CurveTable::smooth}, {kvt_sound_normalize_curve, &CurveTable::normalize}};
    for (const auto& [change, step] : steps) {
        ASSERT_EQ(change(sound.get(), KVT_CURVE_ENVELOPE), 0);
        (expected.*step)();
        kvt_sound_curve(sound.get(), KVT_CURVE_ENVELOPE, points.data());
        EXPECT_EQ(points, std::vector<int32_t>(expected.values.begin(), expected.values.end()));
    }
    // After the loop, points holds the normalized curve, whose last point lies on the high side of
    // the step.
    EXPECT_EQ(points[63], 32512); // stretched to the top
}

} // namespace
} // namespace kalvitone::testing
