// Undo and redo in the program's window: every kind of change to the sound is one step, a
// gesture on one scroll bar (a drag, a run of key presses or arrow clicks) is one step, at
// least 500 steps are kept, an undo shows the set and plays nothing; and Play on Change.

#include "FrameFixture.h"
#include "tests/support/ScrollInput.h"
#include "tests/support/WindowTestMain.h"

#include "program/RenderSound.h"
#include "ui/CurveEditorDialog.h"

#include <functional>

using namespace kalvitone;
using kalvitone::testing::clickArrow;
using kalvitone::testing::dragThumb;
using kalvitone::testing::FrameFixture;

namespace {

// The curve editor stands in: OK after drawing a flat line, or Cancel.
int acceptFlatLine(CurveTable& table, const QString&, QWidget*)
{
    table.values.fill(1000);
    return QDialog::Accepted;
}
int cancelEditor(CurveTable&, const QString&, QWidget*) { return QDialog::Rejected; }

} // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void everyChangeIsOneStep();
    void scrollBarGesturesAreOneStep();
    void aPauseOrAnotherControlEndsAGesture();
    void fiveHundredStepsAndMore();
    void undoShowsTheSetAndPlaysNothing();
    void playOnChangePlaysOnceWhenChangesRest();
};

void UndoTest::everyChangeIsOneStep()
{
    const struct Case {
        const char* name;
        std::function<void(FrameFixture&)> change;
    } cases[] = {
        {"check box", [](FrameFixture& f) { f.click(1030); }},
        {"unlabelled harmonic box", [](FrameFixture& f) { f.click(2003); }},
        {"radio button", [](FrameFixture& f) { f.click(1004); }},
        {"frequency scale", [](FrameFixture& f) { f.click(1202); }},
        {"Clear", [](FrameFixture& f) { f.click(16); }},
        {"Load",
         [](FrameFixture& f) {
             SoundParameters other = soundParameters;
             other.echoOn = 1;
             other.waveTable.values.fill(0);
             f.chosenPath = f.writeDocumentFile("other.kvt", other);
             f.click(12);
         }},
        {"curve edit with OK",
         [](FrameFixture& f) {
             setCurveEditorLauncher(&acceptFlatLine);
             f.click(1021);
             setCurveEditorLauncher(&editCurveTable);
         }},
        {"bar key", [](FrameFixture& f) { QTest::keyClick(f.bar(1050), Qt::Key_Right); }},
    };
    for (const Case& c : cases) {
        FrameFixture f;
        // Something to Clear.
        soundParameters.echoOn = 1;
        f.window->area().InitControls();
        f.window->history().restart();
        const SoundParameters before = soundParameters;

        c.change(f);
        const SoundParameters after = soundParameters;
        QVERIFY2(!(after == before), c.name);
        QVERIFY2(f.steps() == 1, c.name);
        f.trigger(&WindowActions::undo);
        QVERIFY2(soundParameters == before, c.name);
        f.trigger(&WindowActions::redo);
        QVERIFY2(soundParameters == after, c.name);
    }

    // A curve editor that ends with Cancel changed nothing, and makes no step.
    FrameFixture f;
    setCurveEditorLauncher(&cancelEditor);
    f.click(1034);
    setCurveEditorLauncher(&editCurveTable);
    QCOMPARE(f.steps(), 0);
}

void UndoTest::scrollBarGesturesAreOneStep()
{
    FrameFixture f;
    const SoundParameters start = soundParameters;
    CScrollRequestBar* delay = f.bar(1050);
    const int position = delay->value();

    for (int i = 0; i < 5; ++i)
        QTest::keyClick(delay, Qt::Key_Right);
    QCOMPARE(delay->value(), position + 5);
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.window->actions().undo->text(), QStringLiteral("Undo Echo delay"));

    f.window->history().endGesture();
    for (int i = 0; i < 3; ++i)
        clickArrow(delay, false);
    QCOMPARE(f.steps(), 2);

    dragThumb(f.bar(1052), {10, 30, 70, 90});
    QCOMPARE(f.steps(), 3);
    // A second drag of the same bar is a step of its own.
    dragThumb(f.bar(1052), {80, 60});
    QCOMPARE(f.steps(), 4);

    for (int i = 0; i < 4; ++i)
        f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == start);
    QCOMPARE(delay->value(), position);
    QCOMPARE(f.label(1051), QString::number(position));
}

void UndoTest::aPauseOrAnotherControlEndsAGesture()
{
    FrameFixture f;
    f.window->history().gesturePauseMs = 40;
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QCOMPARE(f.steps(), 1);
    QTest::qWait(80);
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QCOMPARE(f.steps(), 2);

    // Another bar, then back: three steps, not two.
    QTest::keyClick(f.bar(1048), Qt::Key_Right);
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QCOMPARE(f.steps(), 4);

    // A check box between two key presses of one bar splits them too.
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    f.click(1047);
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QCOMPARE(f.steps(), 6);

    // An undo closes the gesture: the next press is a new step, not a change of the undone one.
    f.trigger(&WindowActions::undo);
    const int afterUndo = f.bar(1050)->value();
    QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QCOMPARE(f.bar(1050)->value(), afterUndo + 1);
    f.trigger(&WindowActions::undo);
    QCOMPARE(f.bar(1050)->value(), afterUndo);
}

void UndoTest::fiveHundredStepsAndMore()
{
    FrameFixture f;
    const SoundParameters start = soundParameters;
    for (int i = 0; i < 600; ++i)
        f.click(1030);
    QCOMPARE(f.steps(), 600);
    for (int i = 0; i < 600; ++i)
        f.window->history().stack().undo();
    QVERIFY(soundParameters == start);
    QVERIFY(!f.window->history().stack().canUndo());
}

void UndoTest::undoShowsTheSetAndPlaysNothing()
{
    FrameFixture f;
    f.window->playOnChange().setEnabled(true);
    QTest::keyClick(f.bar(1020), Qt::Key_Right); // duration 0.750 -> 0.755 Sec
    f.click(1008);                               // stereo
    QTRY_COMPARE(f.soundsPlayed(), size_t(1));
    const size_t played = f.services.plays().size();

    f.trigger(&WindowActions::undo);
    f.trigger(&WindowActions::undo);
    QCOMPARE(f.label(39), QStringLiteral("0.750 Sec"));
    QVERIFY(!f.control<QAbstractButton>(1008)->isChecked());
    QTest::qWait(PlayOnChange::PauseMs * 2);
    // Nothing but stops of the sound that was playing.
    QCOMPARE(f.soundsPlayed(), size_t(1));
    QVERIFY(f.services.plays().size() > played);
    QCOMPARE(f.services.plays().back().image, nullptr);
}

void UndoTest::playOnChangePlaysOnceWhenChangesRest()
{
    {
        FrameFixture f;
        QVERIFY(!f.window->playOnChange().enabled()); // off by default
        QTest::keyClick(f.bar(1050), Qt::Key_Right);
        QTest::qWait(PlayOnChange::PauseMs * 2);
        QCOMPARE(f.soundsPlayed(), size_t(0));
    }
    FrameFixture f;
    f.trigger(&WindowActions::playOnChange);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(f.bar(1050), Qt::Key_Right);
    QCOMPARE(f.soundsPlayed(), size_t(0));
    QTRY_COMPARE(f.soundsPlayed(), size_t(1));
    QVERIFY(clock.elapsed() >= PlayOnChange::PauseMs);
    // The same render as Play: the image played is the one Play would make now.
    const std::vector<uint8_t> played = lastImage->bytes;
    f.click(3);
    QCOMPARE(lastImage->bytes, played);
    QTest::qWait(PlayOnChange::PauseMs * 2);
    QCOMPARE(f.soundsPlayed(), size_t(2));
}

KALVITONE_WINDOW_TEST_MAIN(UndoTest)
#include "UndoTest.moc"
