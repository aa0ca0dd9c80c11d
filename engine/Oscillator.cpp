#include "engine/Oscillator.h"

#include "engine/Cpu.h"
#include "engine/PhaseLanes.h"
#include "engine/VectorKernels.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

namespace kalvitone {

namespace {

// phase + advance as a 32-bit accumulator: two's-complement wrap-around instead of overflow.
// Only advances far beyond any frequency the controls produce ever wrap.
int32_t advancePhase(int32_t phase, int64_t advance)
{
    return static_cast<int32_t>(static_cast<uint32_t>(phase) + static_cast<uint32_t>(advance));
}

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

// Tones are made a tile at a time: the advances of a tile are computed once and shared by
// every tone (they all receive the same advance), and each tone's values of the tile stay in
// the cache while they are added up.
constexpr int32_t ToneTile = lanes::TileSamples;

// The periods for which waveAt's division becomes a multiplication: phase * 4096 / period
// equals (phase * ceil(2^62 / period)) >> 50 for 0 <= phase <= period <= 2^25 (the error of the
// rounded-up factor stays below 1 / period), and the product stays within 64 bits.
constexpr int32_t MaxFastPeriod = int32_t(1) << 25;

// One tone's phase through the tiles: the same variable waveAt wraps and the advance moves on.
struct PhaseTrack {
    const ExpandedWave* wave = nullptr;
    int32_t period = 1;
    int32_t phase = 0;
    uint64_t indexFactor = 0;     // ceil(2^62 / period), as the lanes use it
    uint64_t remainderFactor = 0; // 2^64 / period rounded up (x mod period by multiplication)

    // The track of the period `constants` are made for (lanes::trackConstants).
    PhaseTrack(const ExpandedWave& w, const lanes::TrackConstants& constants)
        : wave(&w), period(constants.period), indexFactor(constants.indexFactor),
          remainderFactor(std::numeric_limits<uint64_t>::max() / static_cast<uint64_t>(constants.period) + 1)
    {
    }
    PhaseTrack(const ExpandedWave& w, int32_t p) : PhaseTrack(w, lanes::trackConstants(p)) {}

    // x mod period for any 32-bit x, by two multiplications (exact for 32-bit x and period).
    uint32_t remainder(uint32_t x) const
    {
        const uint64_t low = remainderFactor * x;
        return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * uint64_t(period)) >> 64);
    }

    // A phase sum of 0 or more wrapped into (0, period] as waveAt wraps it (0 stays 0).
    int32_t wrapped(int64_t sum) const { return sum == 0 ? 0 : static_cast<int32_t>((sum - 1) % period + 1); }

    // One sample of the fast path: wraps p, stores the waveform value read from `table` (the
    // wave's data), returns the next phase.
    int32_t step(const int32_t* table, int32_t p, int64_t advance, int32_t& value) const
    {
        const int32_t over = p - period;
        p = over > 0 ? over : p;
        // The same phase, in (0, period], as subtracting the period again and again.
        if (p > period)
            p = static_cast<int32_t>(remainder(static_cast<uint32_t>(p - 1))) + 1;
        const uint64_t index = (uint64_t(p) * indexFactor) >> 50;
        value = table[index & 4095];
        return p + static_cast<int32_t>(advance);
    }

    // No advance can carry a wrapped phase (at most the period) beyond 32 bits or below 0: the
    // phase then stays within 0 .. period + highest, exactly as the 32-bit accumulator holds
    // it, and the wrap and the index need no division.
    bool fitsFastPath(int64_t lowest, int64_t highest) const
    {
        return phase >= 0 && lowest >= 0 && periodFits(period, highest);
    }

    // The part of fitsFastPath that depends on the period: the division becomes a multiplication
    // (MaxFastPeriod), and the period plus the largest advance stays within 32 bits.
    static bool periodFits(int32_t period, int64_t highest)
    {
        return period <= MaxFastPeriod && int64_t(period) + highest <= std::numeric_limits<int32_t>::max();
    }

    // values[j] = waveAt(phase, period) of sample j, then the phase moves on by advances[j].
    // `lowest` and `highest` bound the advances of the tile.
    void run(const int64_t* advances, int32_t count, int64_t lowest, int64_t highest, int32_t* values)
    {
        if (!fitsFastPath(lowest, highest)) {
            for (int32_t j = 0; j < count; ++j) {
                values[j] = waveAt(*wave, phase, period);
                phase = advancePhase(phase, advances[j]);
            }
            return;
        }
        // The wrap's compare-and-subtract chains each sample's phase to the one before; four
        // quarters of the tile run side by side so that the processor overlaps four chains.
        // Each quarter starts from the wrapped phase of its first sample, which is the wrapped
        // sum of the entry phase and the advances before it: wrapping into (0, period] after
        // each addition gives the same phase as wrapping the whole sum once.
        const int32_t quarter = count / 4;
        const int64_t* a = advances;
        int32_t* v = values;
        int64_t sum = phase;
        int32_t starts[4] = {phase, 0, 0, 0};
        for (int32_t c = 1; c < 4; ++c) {
            for (int32_t j = (c - 1) * quarter; j < c * quarter; ++j)
                sum += a[j];
            starts[c] = wrapped(sum);
        }
        // Four named phases, so that they stay in registers.
        const int32_t* table = wave->data();
        int32_t p0 = starts[0], p1 = starts[1], p2 = starts[2], p3 = starts[3];
        for (int32_t j = 0; j < quarter; ++j) {
            p0 = step(table, p0, a[j], v[j]);
            p1 = step(table, p1, a[quarter + j], v[quarter + j]);
            p2 = step(table, p2, a[2 * quarter + j], v[2 * quarter + j]);
            p3 = step(table, p3, a[3 * quarter + j], v[3 * quarter + j]);
        }
        int32_t last = p3;
        for (int32_t j = 4 * quarter; j < count; ++j)
            last = step(table, last, a[j], v[j]);
        phase = last;
    }
};

// The advances of samples first .. first+count-1 of n: constant (`base`, the base frequency)
// without modulation, else the modulation's sequence (which moves on by `count` steps).
void tileAdvances(FrequencyModulation* fm, int32_t base, int32_t first, int32_t count, int32_t n,
                  int64_t* advances, int64_t& lowest, int64_t& highest)
{
    if (fm)
        fm->advances(first, count, n, advances);
    else
        std::fill(advances, advances + count, int64_t(base));
    kernels::valueRange(advances, static_cast<size_t>(count), lowest, highest);
}

struct Tone {
    int32_t period; // > 0
    int32_t amplitude;
};

// The largest magnitude in the wave.
int64_t wavePeak(const ExpandedWave& wave)
{
    int64_t peak = 0;
    for (const int32_t v : wave)
        peak = std::max(peak, magnitude(v));
    return peak;
}

// Every scaled value of a tone is at most (peak * |amplitude|) >> 15 + 1 in magnitude; the
// sum of those bounds over the tones.
int64_t toneBound(const std::vector<Tone>& tones, int64_t peak)
{
    int64_t bound = 0;
    for (const Tone& tone : tones)
        bound += ((peak * magnitude(tone.amplitude)) >> 15) + 1;
    return bound;
}

// The sum of a set of tones, one tile after the other from the start of the sound.
// REQUIRES: toneBound(tones, wavePeak(wave)) fits 32 bits, so that no partial sum saturates.
class ToneSum {
public:
    ToneSum(const SoundParameters& sound, const ExpandedWave& wave, const std::vector<Tone>& tones,
            bool modulated, int64_t peak)
        : wave_(wave), fm_(FrequencyModulation::fromSettings(sound)), base_(sound.baseFrequency),
          modulated_(modulated), peak_(peak)
    {
        // Tones of the same period read the same values; each such group is tracked once.
        for (const Tone& tone : tones) {
            auto same = std::find_if(groups_.begin(), groups_.end(),
                                     [&](const Group& g) { return g.track.period == tone.period; });
            if (same == groups_.end()) {
                const lanes::TrackConstants constants = lanes::trackConstants(tone.period);
                groups_.push_back({PhaseTrack(wave_, constants), constants, {}});
                same = groups_.end() - 1;
            }
            same->amplitudes.push_back(tone.amplitude);
        }
    }

    // Continues at a later sample: the modulation's state there, and the sum of the advances
    // before it (each phase is that sum wrapped, which holds where no advance is negative and
    // no phase can leave 32 bits, see ToneRanges).
    void startAt(const FrequencyModulation& fm, int64_t advanceSum)
    {
        fm_ = fm;
        for (Group& group : groups_)
            group.track.phase = group.track.wrapped(advanceSum);
    }

    // out[j] = the sum of the scaled tones at sample first + j of n, j < count; the tiles come
    // in order, each ToneTile long but the last.
    void next(int32_t first, int32_t count, int32_t n, int32_t* out)
    {
        int64_t lowest = 0, highest = 0;
        tileAdvances(modulated_ ? &fm_ : nullptr, base_, first, count, n, advances_, lowest, highest);

        // A whole tile whose every track keeps to the fast path's ranges runs in vector lanes,
        // each lane one segment of the tile; the sums go back to sample order at the end.
#ifdef KALVITONE_VECTOR_LANES
        const bool wide = cpu::wideCodeAvailable() && count == lanes::TileSamples && lowest >= 0 &&
                          std::all_of(groups_.begin(), groups_.end(),
                                      [&](const Group& g) { return g.track.fitsFastPath(lowest, highest); });
        if (wide) {
            lanes::toLaneOrder(advances_, laneAdvances_);
            int64_t before[lanes::LaneCount] {};
            for (int32_t s = 1; s < lanes::LaneCount; ++s) {
                before[s] = before[s - 1];
                for (int32_t j = (s - 1) * lanes::SegmentSamples; j < s * lanes::SegmentSamples; ++j)
                    before[s] += advances_[j];
            }
            std::fill(sums_, sums_ + ToneTile, 0);
            for (Group& group : groups_) {
                int32_t phases[lanes::LaneCount];
                for (int32_t s = 0; s < lanes::LaneCount; ++s)
                    phases[s] = group.track.wrapped(group.track.phase + before[s]);
                const bool wrapsOnce = highest <= group.track.period;
                if (group.amplitudes.size() == 1 &&
                    kernels::scaledFits32(group.amplitudes[0], uint64_t(peak_))) {
                    // One tone whose scaled values fit 32 bits: scaled and added as they are read.
                    lanes::runTracksAdding(group.constants, laneAdvances_, phases, wrapsOnce, wave_.data(),
                                           group.amplitudes[0], sums_);
                    group.track.phase = phases[lanes::LaneCount - 1];
                    continue;
                }
                lanes::runTracks(group.constants, laneAdvances_, phases, wrapsOnce, wave_.data(), values_);
                group.track.phase = phases[lanes::LaneCount - 1];
                for (const int32_t amplitude : group.amplitudes)
                    kernels::addScaledUpTo(sums_, values_, ToneTile, amplitude, uint64_t(peak_));
            }
            lanes::toSampleOrder(sums_, out);
            return;
        }
#endif

        std::fill(out, out + count, 0);
        for (Group& group : groups_) {
            group.track.run(advances_, count, lowest, highest, values_);
            for (const int32_t amplitude : group.amplitudes)
                kernels::addScaledUpTo(out, values_, static_cast<size_t>(count), amplitude, uint64_t(peak_));
        }
    }

private:
    struct Group {
        PhaseTrack track;
        lanes::TrackConstants constants;
        std::vector<int32_t> amplitudes;
    };
    const ExpandedWave& wave_;
    std::vector<Group> groups_;
    FrequencyModulation fm_;
    int32_t base_;
    bool modulated_;
    int64_t peak_;
    int64_t advances_[ToneTile];
    int32_t values_[ToneTile];
#ifdef KALVITONE_VECTOR_LANES
    // The lane-ordered tiles of the wide path only.
    int32_t laneAdvances_[ToneTile];
    int32_t sums_[ToneTile];
#endif
};

// Adds one tone onto the buffer, each sum saturated as addTone and addModulatedTone promise.
void addOneTone(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave, int32_t period,
                int32_t amplitude, bool modulated)
{
    assert(period > 0);
    const int32_t n = static_cast<int32_t>(buffer.size());
    const std::vector<Tone> tone {{period, amplitude}};
    const int64_t peak = wavePeak(wave);
    if (toneBound(tone, peak) <= std::numeric_limits<int32_t>::max()) {
        ToneSum sum(sound, wave, tone, modulated, peak);
        int32_t scaled[ToneTile];
        for (int32_t first = 0; first < n; first += ToneTile) {
            const int32_t count = std::min(ToneTile, n - first);
            sum.next(first, count, n, scaled);
            kernels::addSaturating(buffer.data() + first, scaled, static_cast<size_t>(count));
        }
        return;
    }
    // Scaled values beyond 32 bits (a document's extreme waveform and level).
    FrequencyModulation fm = FrequencyModulation::fromSettings(sound);
    PhaseTrack track(wave, period);
    int64_t advances[ToneTile];
    int32_t values[ToneTile];
    for (int32_t first = 0; first < n; first += ToneTile) {
        const int32_t count = std::min(ToneTile, n - first);
        int64_t lowest = 0, highest = 0;
        tileAdvances(modulated ? &fm : nullptr, sound.baseFrequency, first, count, n, advances, lowest,
                     highest);
        track.run(advances, count, lowest, highest, values);
        int32_t* out = buffer.data() + first;
        for (int32_t j = 0; j < count; ++j)
            out[j] = saturate32(out[j] + scaleByLevel(values[j], amplitude));
    }
}

} // namespace

int32_t harmonicPeriod(int32_t multiplier, int32_t rate)
{
    int64_t period = 0;
    if (multiplier < 0)
        period = int64_t(rate) * -int64_t(multiplier);
    else if (multiplier > 0)
        period = rate / multiplier;
    return period <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(period) : 0;
}

void expandWaveTable(const CurveTable& waveTable, ExpandedWave& wave)
{
    const auto& points = waveTable.values;
    for (int32_t j = 0; j < 4096; ++j) {
        const int32_t k = j >> 6;
        const int64_t f = j & 63;
        const int64_t from = points[k];
        const int64_t to = points[(k + 1) & 63];
        // Lies between the two points, so it fits 32 bits whatever the points are.
        wave[j] = static_cast<int32_t>(from + (((to - from) * f) >> 6));
    }
}

int32_t waveAt(const ExpandedWave& wave, int32_t& phase, int32_t period)
{
    assert(period > 0);
    if (phase > period) {
        phase -= period;
        // Far beyond one period (an advance larger than the period): one remainder gives the
        // same phase, in (0, period], as subtracting the period again and again.
        if (phase > period)
            phase = (phase - 1) % period + 1;
    }
    // 64-bit product: phase * 4096 exceeds 32 bits for long periods (837900 at 44100 x 19).
    // The AND keeps the low 12 bits of the two's-complement quotient, so a slightly negative
    // phase still reads the table.
    const int64_t index = (int64_t(phase) * 4096) / period;
    return wave[static_cast<size_t>(index & 4095)];
}

void addTone(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave, int32_t period,
             int32_t amplitude)
{
    addOneTone(buffer, sound, wave, period, amplitude, false);
}

FrequencyModulation FrequencyModulation::fromSettings(const SoundParameters& settings)
{
    const SoundParameters& p = settings;
    // Each quotient is truncated on its own; a document's extreme values are held to 32 bits.
    const int64_t base = p.baseFrequency;
    FrequencyModulation fm;
    fm.sound = &settings;
    fm.minStep = saturate32(base * p.fmMinPercent / 100);
    fm.span = saturate32(base * p.fmMaxPercent / 100 - fm.minStep);
    // rate / 11025 is 1, 2 or 4: dividing by it keeps the triangle's speed in seconds about
    // equal at each sample rate.
    // 64-bit, so that no fmAutoRate makes the position or its turn overflow.
    fm.autoStep = int64_t(p.fmAutoRate) / (sampleRate(p) / 11025);
    fm.autoPosition = 0;
    return fm;
}

int64_t FrequencyModulation::modulatedPart(int32_t e) const
{
    if (sound->fmLogOn)
        e = levelCurve(e);
    // A shift by 14: fmTable 16384 already reaches fmMaxPercent.
    return saturate32((int64_t(e) * span) >> 14);
}

int64_t FrequencyModulation::swing(int64_t h)
{
    h = kernels::swung<int64_t>(h, sound->fmAutoRange, autoPosition);
    if (autoPosition > 4096)
        autoStep = -magnitude(autoStep);
    else if (autoPosition < -4096)
        autoStep = magnitude(autoStep);
    autoPosition += autoStep;
    return h;
}

int64_t FrequencyModulation::stepsBeforeTurn(int64_t limit) const
{
    int64_t quiet = limit;
    if (autoStep > 0)
        quiet = autoPosition <= 4096 ? (4096 - autoPosition) / autoStep + 1 : 0;
    else if (autoStep < 0)
        quiet = autoPosition >= -4096 ? (autoPosition + 4096) / -autoStep + 1 : 0;
    return std::min(quiet, limit);
}

void FrequencyModulation::skip(int64_t count)
{
    if (!sound->fmAutoOn)
        return;
    while (count > 0) {
        const int64_t quiet = stepsBeforeTurn(count);
        if (quiet == 0) {
            swing(0); // the sample at which it turns
            --count;
            continue;
        }
        autoPosition += quiet * autoStep;
        count -= quiet;
    }
}

int64_t FrequencyModulation::nextAdvance(int32_t i, int32_t n)
{
    int64_t h = modulatedPart(sound->fmTable.valueAt(i, n));
    if (sound->fmAutoOn)
        h = swing(h);
    return h + minStep;
}

void FrequencyModulation::advances(int32_t first, int32_t count, int32_t n, int64_t* out)
{
    const SoundParameters& p = *sound;
    // The curve is read once per run of samples that share its value.
    int32_t i = first;
    const int32_t end = first + count;
    while (i < end) {
        const int32_t runEnd = static_cast<int32_t>(std::min<int64_t>(end, CurveTable::runEnd(i, n)));
        const int64_t h = modulatedPart(p.fmTable.valueAt(i, n));
        if (p.fmAutoOn) {
            const int64_t range = p.fmAutoRange;
            while (i < runEnd) {
                const int64_t quiet = stepsBeforeTurn(runEnd - i);
                if (quiet == 0) {
                    *out++ = swing(h) + minStep; // the sample at which it turns
                    ++i;
                    continue;
                }
                const int64_t lastPosition = autoPosition + (quiet - 1) * autoStep;
                // Within +-2^29 at both ends, every position and every k * step fits 32 bits.
                if (std::max(magnitude(autoPosition), magnitude(lastPosition)) <= (int64_t(1) << 29)) {
                    kernels::swungAdvances(out, static_cast<size_t>(quiet), static_cast<int32_t>(h),
                                           static_cast<int32_t>(autoPosition), static_cast<int32_t>(autoStep),
                                           static_cast<int32_t>(range), minStep);
                } else {
                    for (int64_t k = 0; k < quiet; ++k)
                        out[k] = kernels::swung<int64_t>(h, range, autoPosition + k * autoStep) + minStep;
                }
                out += quiet;
                autoPosition += quiet * autoStep;
                i += static_cast<int32_t>(quiet);
            }
        } else {
            std::fill(out, out + (runEnd - i), h + minStep);
            out += runEnd - i;
            i = runEnd;
        }
    }
}

void addModulatedTone(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave,
                      int32_t period, int32_t amplitude)
{
    addOneTone(buffer, sound, wave, period, amplitude, true);
}

namespace {

// The fundamental and every harmonic that is on and has a usable period.
std::vector<Tone> toneList(const SoundParameters& p)
{
    const int32_t rate = sampleRate(p);
    std::vector<Tone> tones {{rate, MaxLevel}};
    for (int32_t i = 0; i < HarmonicCount; ++i) {
        if (!p.harmonicOn[i])
            continue;
        const int32_t period = harmonicPeriod(p.harmonicMultiplier[i], rate);
        if (period > 0)
            tones.push_back({period, levelCurve(p.harmonicVolume[i])});
    }
    return tones;
}

} // namespace

void synthesizeTones(SampleBuffer& buffer, const SoundParameters& sound, const ExpandedWave& wave)
{
    const int32_t n = static_cast<int32_t>(buffer.size());
    const bool modulated = sound.fmOn != 0;
    const std::vector<Tone> tones = toneList(sound);

    // When the tones' bounds add up to a 32-bit value, no partial sum saturates, so the tones
    // can be summed in plain 32-bit arithmetic in any order. Otherwise (a document's extreme
    // waveform or levels) they are added one after the other with saturation, as the
    // single-tone operations do.
    const int64_t peak = wavePeak(wave);
    if (toneBound(tones, peak) > std::numeric_limits<int32_t>::max()) {
        std::fill(buffer.begin(), buffer.end(), 0);
        for (const Tone& tone : tones)
            addOneTone(buffer, sound, wave, tone.period, tone.amplitude, modulated);
        return;
    }

    ToneSum sum(sound, wave, tones, modulated, peak);
    for (int32_t first = 0; first < n; first += ToneTile)
        sum.next(first, std::min(ToneTile, n - first), n, buffer.data() + first);
}

ToneRanges::ToneRanges(const SoundParameters& sound, const ExpandedWave& wave, std::vector<int32_t> bounds)
    : sound_(sound), wave_(wave), bounds_(std::move(bounds)), ranges_(bounds_.size() - 1)
{
    // The modulation's state at each range's start: the triangle moved on by the samples before.
    FrequencyModulation fm = FrequencyModulation::fromSettings(sound);
    for (size_t r = 0; r < ranges_.size(); ++r) {
        ranges_[r].fm = fm;
        if (sound.fmOn)
            fm.skip(bounds_[r + 1] - bounds_[r]);
    }
}

void ToneRanges::measure(int r)
{
    Range& range = ranges_[static_cast<size_t>(r)];
    const int32_t first = bounds_[static_cast<size_t>(r)], stop = bounds_[static_cast<size_t>(r) + 1];
    const int32_t n = bounds_.back();
    range.lowest = range.highest = sound_.baseFrequency;
    if (!sound_.fmOn) {
        range.sum = int64_t(sound_.baseFrequency) * (stop - first);
        return;
    }
    FrequencyModulation fm = range.fm;
    int64_t advances[ToneTile];
    range.sum = 0;
    range.lowest = std::numeric_limits<int64_t>::max();
    range.highest = std::numeric_limits<int64_t>::min();
    for (int32_t i = first; i < stop; i += ToneTile) {
        const int32_t count = std::min(ToneTile, stop - i);
        int64_t lowest = 0, highest = 0;
        tileAdvances(&fm, sound_.baseFrequency, i, count, n, advances, lowest, highest);
        range.lowest = std::min(range.lowest, lowest);
        range.highest = std::max(range.highest, highest);
        // Every advance is within 32 bits and a sound has fewer than 2^31 samples: no overflow.
        for (int32_t j = 0; j < count; ++j)
            range.sum += advances[j];
    }
}

bool ToneRanges::separable()
{
    int64_t lowest = std::numeric_limits<int64_t>::max(), highest = std::numeric_limits<int64_t>::min();
    int64_t before = 0;
    for (Range& range : ranges_) {
        if (range.lowest <= range.highest) { // an empty range has no advances
            lowest = std::min(lowest, range.lowest);
            highest = std::max(highest, range.highest);
        }
        const int64_t own = range.sum;
        range.sum = before;
        before += own;
    }
    if (lowest < 0)
        return false;
    const std::vector<Tone> tones = toneList(sound_);
    if (toneBound(tones, wavePeak(wave_)) > std::numeric_limits<int32_t>::max())
        return false;
    // Every phase track must keep to the fast path's ranges throughout the sound.
    return std::all_of(tones.begin(), tones.end(),
                       [&](const Tone& tone) { return PhaseTrack::periodFits(tone.period, highest); });
}

void ToneRanges::make(SampleBuffer& buffer, int r) const
{
    const Range& range = ranges_[static_cast<size_t>(r)];
    const int32_t first = bounds_[static_cast<size_t>(r)], stop = bounds_[static_cast<size_t>(r) + 1];
    const int32_t n = bounds_.back();
    ToneSum sum(sound_, wave_, toneList(sound_), sound_.fmOn != 0, wavePeak(wave_));
    sum.startAt(range.fm, range.sum);
    for (int32_t i = first; i < stop; i += ToneTile)
        sum.next(i, std::min(ToneTile, stop - i), n, buffer.data() + i);
}

} // namespace kalvitone
