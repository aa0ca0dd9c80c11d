#pragma once
// The main window's parameter controls as plain data: every scroll bar with its field, range,
// the two mappings between position and field, and its label text; the check boxes and the
// radio groups. The window and the command-line tool both go through this table, so what is
// rendered after a reset or a load is the same everywhere: the set after every bar-backed field
// has been written back from its bar (volume 20224 becomes 20157).
//
// Integer division truncates toward zero; positions are always within their bar's range.
//
// A frequencyScale outside 0..2 (only a damaged document brings one) counts as "x100", the
// default, wherever the frequency bar or a scale conversion reads it; the field itself is
// left as it stands.

#include "model/ParameterFields.h"
#include "model/SoundParameters.h"
#include "resources/MainWindowIds.h"

#include <cstdint>
#include <span>
#include <string>

namespace kalvitone {

// How a bar's position and its field map onto each other (position from field; the way back
// in brackets). Integer division truncates toward zero.
enum class BarMapping {
    Same,            // p = f
    Frequency,       // by the scale: x10 p = 20 f (f = p / 20), x100 p = 2 f, x1000 p = f / 10
    Duration,        // p = f / 5 (f = 5 p)
    FmMax,           // p = f / 10 (f = 10 p)
    StereoDirection, // p = f + 90
    Level,           // p = LevelToPercent(f) (f = PercentToLevel(p))
    HarmonicFactor,  // p = f + 16 for f >= 0, f + 19 below (f = p - 16 from 18 up, else p - 19)
};

// How a bar's label shows its field once the field has been stored.
enum class LabelStyle {
    Grouped,       // "1,000"
    Hertz,         // "480 Hz"
    Seconds,       // "0.750 Sec" (the field in milliseconds)
    Degrees,       // "-45°"
    Percent,       // the field as a percentage: "120%"
    Level,         // FormatPercent of the field: "61%"
    PositionLevel, // FormatPercent of the position itself
    Factor,        // "2", or "1/5" for a divisor
};

struct ScrollBarControl {
    int32_t barId;
    int32_t labelId;
    int32_t minimum;
    int32_t maximum;
    FieldRef field;
    BarMapping mapping;
    LabelStyle label;
};

// All 31 bars in the order in which InitControls sets them.
std::span<const ScrollBarControl> scrollBarsInInitOrder();

// The bar's entry, or nullptr when `barId` is not a scroll bar of the table.
const ScrollBarControl* findScrollBar(int32_t barId);

// "Position from field" for the current set, placed at the nearer end of the bar's range when
// it falls outside. Defined for any field value (no overflow). REQUIRES: findScrollBar(barId).
int32_t positionFromField(int32_t barId, const SoundParameters& params);

// The field values at the two ends of the bar, the lowest first: what the bar can store. The
// frequency bar's depend on the scale (a scale outside 0..2 counts as "x100").
struct FieldRange {
    int32_t minimum;
    int32_t maximum;
};
FieldRange barFieldRange(const ScrollBarControl& bar, int32_t frequencyScale);

// "Field from position": stores the field the bar at `position` stands for. An unknown bar
// changes nothing. The frequency bar uses params.frequencyScale (a scale outside 0..2 counts
// as "x100").
void storeFieldFromPosition(int32_t barId, int32_t position, SoundParameters& params);

// The label text of a bar at `position` once its field has been stored (UTF-8), e.g.
// "480 Hz", "0.750 Sec", "-45°", "1,000%", "1/5", "61%".
std::string labelText(int32_t barId, int32_t position, const SoundParameters& params);

// What InitControls does to the set: every bar's position from its field (clamped), then every
// field written back from its bar.
void writeBackScrollBarFields(SoundParameters& params);

// The frequency conversion of a scale button: by the ratio of the scale factors (powers of ten),
// multiplying first and truncating on division; saturates at the int32 limits. The caller then
// places the frequency bar from the result under the new scale, which clamps it.
int32_t convertFrequencyScale(int32_t frequency, int32_t oldScale, int32_t newScale);

// What a frequency scale button does to the set: the frequency converted to `newScale`
// (convertFrequencyScale), the scale stored, then the frequency written back from the bar, which
// takes the converted frequency under the new scale at the nearer end when it cannot hold it.
void chooseFrequencyScale(int32_t newScale, SoundParameters& params);

// Line and page steps of a scroll request for a bar with this range: line 1 below a span of
// 4096, otherwise span / 100; page span / 10, at least 1.
int32_t lineStep(int32_t minimum, int32_t maximum);
int32_t pageStep(int32_t minimum, int32_t maximum);

// A scroll request: what the user asked a bar to do.
enum class ScrollCode {
    LineLeft,
    LineRight,
    PageLeft,
    PageRight,
    ThumbPosition, // the thumb was released at `track`
    ThumbTrack,    // the thumb is being dragged and is at `track`
    Left,          // to the minimum
    Right,         // to the maximum
    EndScroll,
};

// Where a bar at `position` in minimum..maximum goes for `code`: line and page steps as above;
// a step that would pass an end is not taken at all; thumb codes go to `track`, Left and
// Right to the ends, EndScroll stays.
int32_t scrolledPosition(ScrollCode code, int32_t position, int32_t minimum, int32_t maximum, int32_t track);

// Label formats and level mappings.
std::string FormatGrouped(int32_t n); // "," between groups of three, whatever the locale
std::string FormatPercent(int32_t v); // FormatGrouped((v * 100) >> 15) + "%"
int32_t PercentToLevel(int32_t p);    // p * 32512 / 100, at 64-bit width, saturated
// The largest position p in 0..100 whose PercentToLevel(p) does not exceed v (0 below 0,
// 100 above 32512), so LevelToPercent(PercentToLevel(p)) == p and a saved level loads back
// unchanged.
int32_t LevelToPercent(int32_t v);

// Check boxes: ticked when the field is non-zero, except "Stereo", ticked when mono is 0.
struct CheckBoxControl {
    int32_t boxId;
    FieldRef field;
    bool inverted;
};
std::span<const CheckBoxControl> checkBoxes();
// The box's entry, or nullptr when `boxId` is not a check box of the table.
const CheckBoxControl* findCheckBox(int32_t boxId);
// Whether the box shows a tick for the set as it stands.
bool isTicked(const CheckBoxControl& box, const SoundParameters& params);

// Radio groups: the field holds the offset of the marked button from firstId.
struct RadioGroupControl {
    int32_t firstId;
    int32_t count;
    FieldRef field;
};
std::span<const RadioGroupControl> radioGroups(); // sample format, sample rate, frequency scale

} // namespace kalvitone
