#include "mastering/Resample.h"

#include <soxr.h>

#include <cassert>
#include <cmath>
#include <new>

namespace kalvitone::mastering {

ResampleResult resampled(const Signal& signal, int32_t rate)
{
    assert(rate >= MinResampleRate && rate <= MaxResampleRate);
    ResampleResult result;
    if (rate == signal.rate || signal.frames() == 0) {
        result.ok = true;
        result.signal = signal;
        result.signal.rate = rate;
        return result;
    }
    const size_t frames = signal.frames();
    const size_t outFrames = size_t(std::llround(double(frames) * rate / signal.rate));
    try {
        result.signal.samples.assign(outFrames * size_t(signal.channels), 0.0);
    } catch (const std::bad_alloc&) {
        result.problem = "out of memory";
        return result;
    }
    result.signal.rate = rate;
    result.signal.channels = signal.channels;

    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    size_t done = 0;
    const soxr_error_t error = soxr_oneshot(
        double(signal.rate), double(rate), unsigned(signal.channels), signal.samples.data(), frames, nullptr,
        result.signal.samples.data(), outFrames, &done, &io, &quality, &runtime);
    if (error) {
        result.problem = error;
        return result;
    }
    // The one-shot call flushes the filter, so it delivers all it was asked for; should it ever
    // deliver less, the end is silence rather than a shorter file.
    result.ok = true;
    return result;
}

} // namespace kalvitone::mastering
