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

#include "model/SoundParameters.h"

#include <cstdint>
#include <span>
#include <string>

namespace kalvitone {

// Scroll bar and label identifiers of the main window.
namespace BarId {
constexpr int32_t BaseFrequency = 1012, Duration = 1020, FmMin = 1033, FmMax = 1037,
                  FmAutoRate = 1072, FmAutoRange = 23, HarmonicMultiplier0 = 2010,
                  HarmonicVolume0 = 2020, Volume = 1044, StereoDirection = 1009,
                  OutputFilter = 1062, NoiseMix = 1057, NoiseRate = 1029, NoiseFilter = 1024,
                  EchoCount = 1048, EchoDelay = 1050, EchoMix = 1052;
}

struct ScrollBarControl {
    int32_t barId;
    int32_t labelId;
    int32_t minimum;
    int32_t maximum;
};

// All 31 bars in the order in which InitControls sets them.
std::span<const ScrollBarControl> scrollBarsInInitOrder();

// The bar's entry, or nullptr when `barId` is not a scroll bar of the table.
const ScrollBarControl* findScrollBar(int32_t barId);

// "Position from field" for the current set, placed at the nearer end of the bar's range when
// it falls outside. Defined for any field value (no overflow). REQUIRES: findScrollBar(barId).
int32_t positionFromField(int32_t barId, const SoundParameters& params);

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

// Line and page steps of a scroll request for a bar with this range: line 1 below a span of
// 4096, otherwise span / 100; page span / 10, at least 1.
int32_t lineStep(int32_t minimum, int32_t maximum);
int32_t pageStep(int32_t minimum, int32_t maximum);

// Label formats and level mappings.
std::string FormatGrouped(int32_t n);   // "," between groups of three, whatever the locale
std::string FormatPercent(int32_t v);   // FormatGrouped((v * 100) >> 15) + "%"
int32_t PercentToLevel(int32_t p);      // p * 32512 / 100, at 64-bit width, saturated
// The largest position p in 0..100 whose PercentToLevel(p) does not exceed v (0 below 0,
// 100 above 32512), so LevelToPercent(PercentToLevel(p)) == p and a saved level loads back
// unchanged.
int32_t LevelToPercent(int32_t v);

// Check boxes: ticked when the field is non-zero, except "Stereo", ticked when mono is 0.
struct CheckBoxControl {
    int32_t boxId;
    int32_t& (*field)(SoundParameters&);
    bool inverted;
};
std::span<const CheckBoxControl> checkBoxes();
const CheckBoxControl* findCheckBox(int32_t boxId);

// Radio groups: the field holds the offset of the marked button from firstId.
struct RadioGroupControl {
    int32_t firstId;
    int32_t count;
    int32_t& (*field)(SoundParameters&);
};
std::span<const RadioGroupControl> radioGroups(); // sampleFormat 1003, sampleRateIndex 1005, frequencyScale 1200

} // namespace kalvitone
