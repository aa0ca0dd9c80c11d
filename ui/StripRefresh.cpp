/*
 * Renders soundParameters once changes have paused for PlayOnChange::PauseMs and hands the image
 * to the strip. Both ways in steer one timer: noteChange restarts it, showRendered stops it, as a
 * shown render makes a waiting one needless.
 */
#include "ui/StripRefresh.h"

#include "program/ProgramSound.h"
#include "ui/PlayOnChange.h"
#include "ui/WaveformStrip.h"

#include <chrono>
#include <new>

namespace kalvitone {

StripRefresh::StripRefresh(CWaveformStrip& strip, QObject* parent) : QObject(parent), strip_(strip)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(PlayOnChange::PauseMs);
    connect(&timer_, &QTimer::timeout, this, &StripRefresh::refresh);
}

void StripRefresh::noteChange() { timer_.start(); }

void StripRefresh::showRendered(const std::vector<uint8_t>& image, int64_t microseconds,
                                const SoundParameters& set)
{
    timer_.stop();
    strip_.showRender(image, microseconds, imageClipLevels(set));
    shownSet_ = set;
    emit shown(set, image);
}

void StripRefresh::refresh()
{
    // shownSet_ is empty until something was shown, so the first refresh renders.
    if (shownSet_ && *shownSet_ == soundParameters)
        return;
    // A copy, so the image and the set passed on with it still match if a receiver of shown
    // changes soundParameters.
    const SoundParameters set = soundParameters;
    const auto start = std::chrono::steady_clock::now();
    try {
        const WaveImage image = renderFreshImage(set, context_);
        const auto took = std::chrono::steady_clock::now() - start;
        showRendered(image.bytes, std::chrono::duration_cast<std::chrono::microseconds>(took).count(), set);
    } catch (const std::bad_alloc&) {
        // No memory for the render: the strip keeps what it shows; the next change tries again.
    }
}

} // namespace kalvitone
