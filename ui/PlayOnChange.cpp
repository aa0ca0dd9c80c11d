/*
 * Turns a run of changes into one play by restarting a single-shot timer at each change. With
 * changes at 0, 100 and 200 ms, the play comes at about 350 ms.
 */
#include "ui/PlayOnChange.h"

#include <utility>

namespace kalvitone {

PlayOnChange::PlayOnChange(std::function<void()> play, QObject* parent)
    : QObject(parent), play_(std::move(play))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    timer_.setInterval(PauseMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (enabled_ && play_)
            play_();
    });
}

void PlayOnChange::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        cancel();
}

void PlayOnChange::noteChange()
{
    if (enabled_)
        timer_.start();
}

void PlayOnChange::cancel() { timer_.stop(); }

} // namespace kalvitone
