#pragma once
// PlayOnChange: while switched on, every change to the sound is heard without pressing Play:
// after a pause of PauseMs with no further change the owner's play function runs (the window's
// Play command, so it is the same render as Play). A run of changes (a dragged thumb) plays
// once, when it rests. Off by default; the owner remembers the choice between runs.

#include <QObject>
#include <QTimer>

#include <functional>

namespace kalvitone {

class PlayOnChange : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseMs = 150;

    explicit PlayOnChange(std::function<void()> play, QObject* parent = nullptr);

    void setEnabled(bool enabled); // switching off drops a pending play
    bool enabled() const { return enabled_; }

    // A change happened: (re)starts the pause when switched on.
    void noteChange();
    // Drops a pending play (the sound was played or put back another way).
    void cancel();
    bool pending() const { return timer_.isActive(); }

private:
    std::function<void()> play_;
    QTimer timer_;
    bool enabled_ = false;
};

} // namespace kalvitone
