#pragma once
// UndoHistory: undo and redo of every change to the sound. Each step holds the whole parameter
// set as it was before and after the change (about 1 KB each), so an undo puts back exactly
// what was there, whatever kind of change it was: a control, Clear, Load, a curve edit, a
// generated sound.
//
// The owner reports changes after they happened (record); the history compares soundParameters
// with the set it recorded last and makes a step only when they differ. Steps of one gesture on
// one scroll bar (a drag, a run of key presses or clicks) join into one: a change with the same
// non-zero gesture key joins the step before it while the gesture is open. The gesture closes
// when another change is recorded, on undo and redo, on endGesture, or after a pause of
// gesturePauseMs without a change (unless it is held, as while a thumb is held down).
//
// Undo and redo write the set back into soundParameters and call the owner's showSet, which
// brings the window into line; they play nothing.
//
// Used on the user-interface thread only.

#include "model/SoundParameters.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <functional>

namespace kalvitone {

class UndoHistory : public QObject {
    Q_OBJECT
public:
    // The oldest steps go beyond this many.
    static constexpr int StepLimit = 1000;
    static constexpr int DefaultGesturePauseMs = 1500;

    explicit UndoHistory(std::function<void()> showSet, QObject* parent = nullptr);
    ~UndoHistory() override;

    QUndoStack& stack() { return stack_; }

    // Forgets every step; the set as it is now is where the history starts.
    void restart();

    // Makes a step named `text` of the change from the last recorded set to soundParameters,
    // or joins it to the open gesture `gesture` (0: no gesture). False when nothing changed.
    bool record(const QString& text, int gesture = 0);

    // The next change starts a step of its own.
    void endGesture();
    // While held, no pause ends the open gesture.
    void holdGesture(bool held);

    // The set as the history last saw it.
    const SoundParameters& recordedSet() const { return recorded_; }

    int gesturePauseMs = DefaultGesturePauseMs;

signals:
    // A step was made or grew (not on undo and redo).
    void changeRecorded();

private:
    class Step;
    friend class Step;

    void applyFromStep(const SoundParameters& set);
    bool gestureOpenFor(int gesture) const;

    std::function<void()> showSet_;
    QUndoStack stack_;
    SoundParameters recorded_;
    int gesture_ = 0; // the open gesture's key; 0 when none is open
    bool held_ = false;
    uint64_t gestureSerial_ = 0; // the open gesture's number, 0 for a change outside one
    uint64_t lastSerial_ = 0;
    QElapsedTimer sinceGestureChange_;
};

} // namespace kalvitone
