#include "ui/UndoHistory.h"
#include "program/ProgramSound.h"

#include <QUndoCommand>

#include <utility>

namespace kalvitone {

// One step: the set before and after. QUndoStack calls redo() when the step is pushed; the
// change has happened already then, so that first call does nothing.
class UndoHistory::Step final : public QUndoCommand {
public:
    // `serial` names one gesture (0: none); only steps of the same gesture join.
    Step(UndoHistory& history, const QString& text, int gesture, uint64_t serial,
         const SoundParameters& before, const SoundParameters& after)
        : QUndoCommand(text), history_(history), gesture_(gesture), serial_(serial), before_(before),
          after_(after)
    {
    }

    int id() const override { return gesture_ == 0 ? -1 : gesture_; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const Step*>(other);
        if (serial_ == 0 || next->serial_ != serial_)
            return false;
        after_ = next->after_;
        // A gesture that came back to where it began changes nothing: the step goes.
        setObsolete(after_ == before_);
        return true;
    }

    void undo() override { history_.applyFromStep(before_); }

    void redo() override
    {
        if (pushed_) {
            pushed_ = false;
            return;
        }
        history_.applyFromStep(after_);
    }

private:
    UndoHistory& history_;
    int gesture_;
    uint64_t serial_;
    SoundParameters before_;
    SoundParameters after_;
    bool pushed_ = true;
};

UndoHistory::UndoHistory(std::function<void()> showSet, QObject* parent)
    : QObject(parent), showSet_(std::move(showSet))
{
    stack_.setUndoLimit(StepLimit);
    recorded_ = soundParameters;
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::restart()
{
    stack_.clear();
    recorded_ = soundParameters;
    endGesture();
}

bool UndoHistory::gestureOpenFor(int gesture) const
{
    return gesture != 0 && gesture == gesture_ && (held_ || sinceGestureChange_.elapsed() < gesturePauseMs);
}

bool UndoHistory::record(const QString& text, int gesture)
{
    if (soundParameters == recorded_) {
        // A request that moved nothing (a step that does not fit) still belongs to the gesture.
        if (gestureOpenFor(gesture))
            sinceGestureChange_.start();
        return false;
    }
    const SoundParameters before = recorded_;
    recorded_ = soundParameters;
    if (!gestureOpenFor(gesture))
        gestureSerial_ = gesture == 0 ? 0 : ++lastSerial_;
    gesture_ = gesture;
    stack_.push(new Step(*this, text, gesture, gestureSerial_, before, recorded_));
    sinceGestureChange_.start();
    emit changeRecorded();
    return true;
}

void UndoHistory::endGesture() { gesture_ = 0; }

void UndoHistory::holdGesture(bool held) { held_ = held; }

void UndoHistory::applyFromStep(const SoundParameters& set)
{
    endGesture();
    soundParameters = set;
    recorded_ = set;
    if (showSet_)
        showSet_();
    // Showing the set writes every bar-backed field back from its bar; the recorded sets were
    // taken after such a write-back, so nothing moves, but the history follows what is shown.
    recorded_ = soundParameters;
}

} // namespace kalvitone
