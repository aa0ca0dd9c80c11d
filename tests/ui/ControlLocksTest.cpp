// The window's locks against Randomize and Mutate: set from a control's context menu (by the
// mouse and by the keys), kept through Randomize and Mutate, marked on the control for the eye,
// in its tooltip and in its description for a screen reader, remembered between runs and never part of the
// document. Run at the scale factors 1 and 2 (two ctest entries).

#include "DifferingPixels.h"
#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "design/LockSet.h"
#include "model/ParameterFields.h"
#include "program/ProgramSound.h"
#include "resources/MainWindowIds.h"
#include "ui/AreaZoom.h"
#include "ui/ControlLocks.h"
#include "ui/LockMark.h"
#include "ui/SoundCommands.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

namespace Id = MainWindowId;

class ControlLocksTest : public QObject {
    Q_OBJECT
private slots:
    void lockedPartsComeThroughRandomizeAndMutate();
    void theKeysOpenTheMenu();
    void aLockedControlIsMarkedAndTold();
    void locksAreSettingsNotTheSound();
};

namespace {

// Opens a context menu by `open` and chooses its entry `entry` there; whether that entry was
// checked as the menu opened, nothing when no menu with the entry opened.
std::optional<bool> chooseFromMenu(const std::function<void()>& open,
                                   const QString& entry = ControlLocks::LockEntry)
{
    std::optional<bool> wasChecked;
    QTimer choose;
    choose.setSingleShot(true);
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == entry && action->isEnabled()) {
                wasChecked = action->isChecked();
                action->trigger();
            }
        }
        menu->close();
    });
    choose.start(0);
    open();
    QCoreApplication::processEvents();
    return wasChecked;
}

// A right click on `control`, as the window system reports it.
void rightClick(QWidget* control)
{
    const QPoint at = control->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
}

// The part called `name` (a field, every harmonic of a per-harmonic one, or a curve) of `set`,
// read from the field table, apart from the lock set, so that the test does not restate it.
std::vector<int32_t> part(std::string_view name, const SoundParameters& set)
{
    const CurveTable* table = name == "wave"       ? &set.waveTable
                              : name == "envelope" ? &set.envelopeTable
                              : name == "fm"       ? &set.fmTable
                                                   : nullptr;
    if (table) {
        std::vector<int32_t> values(table->values.begin(), table->values.end());
        values.push_back(table->periodic);
        values.push_back(table->unipolar);
        return values;
    }
    const ParameterField* field = findParameterField(name);
    std::vector<int32_t> values;
    for (int32_t i = 0; field && i < (field->scalar ? 1 : HarmonicCount); ++i)
        values.push_back(field->at(i).in(set));
    return values;
}

// The control's picture, mark included, in device pixels.
QImage picture(QWidget& control) { return control.parentWidget()->grab(control.geometry()).toImage(); }

using kalvitone::testing::differingPixels;

const QString LockedNote = QStringLiteral("Locked against Randomize and Mutate");

} // namespace

void ControlLocksTest::lockedPartsComeThroughRandomizeAndMutate()
{
    // One control of each kind; a harmonic's bar and a radio button lock their whole setting.
    const int32_t locked[] = {Id::DurationBar, Id::HarmonicVolumeBar0 + 2, Id::Stereo, Id::ScaleX10,
                              Id::EnvelopePane};
    FrameFixture f;
    for (int32_t id : locked)
        QCOMPARE(chooseFromMenu([&] { rightClick(f.control<QWidget>(id)); }), std::optional<bool>(false));
    const SoundParameters start = soundParameters;

    uint64_t seed = 0;
    f.window->commands().seedSource = [&seed] { return seed; };
    f.window->commands().setMutateSpread(100);
    int changed = 0;
    for (seed = 1; seed <= 6; ++seed) {
        const SoundParameters before = soundParameters;
        f.trigger(seed % 2 ? &WindowActions::randomize : &WindowActions::mutate);
        changed += !(soundParameters == before);
        for (int32_t id : locked) {
            const std::string_view name = design::lockNameOfControl(id);
            QVERIFY2(part(name, soundParameters) == part(name, start),
                     qPrintable(QString::number(seed) + " " +
                                QString::fromUtf8(name.data(), qsizetype(name.size()))));
        }
    }
    QCOMPARE(changed, 6); // the rest of the sound did vary

    // The menu shows the lock, and its entry takes it off again; then the part varies.
    QCOMPARE(chooseFromMenu([&] { rightClick(f.control<QWidget>(Id::EnvelopePane)); }),
             std::optional<bool>(true));
    QVERIFY(!f.window->locks().isLocked(Id::EnvelopePane));
    QVERIFY(f.window->locks().isLocked(Id::DurationBar));
    bool envelopeMoved = false;
    for (seed = 7; seed <= 10 && !envelopeMoved; ++seed) {
        f.trigger(&WindowActions::randomize);
        envelopeMoved = !(soundParameters.envelopeTable == start.envelopeTable);
    }
    QVERIFY(envelopeMoved);
}

void ControlLocksTest::theKeysOpenTheMenu()
{
    FrameFixture f;
    const struct {
        const char* name;
        int32_t control;
        std::function<void(QWidget*)> press;
    } cases[] = {
        {"Shift+F10", Id::EchoDelayBar,
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }},
        // The Menu key reaches a widget as the window system's keyboard context menu event.
        {"Menu key", Id::Bits16,
         [](QWidget* w) {
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), w->mapToGlobal(QPoint()));
             QApplication::sendEvent(w, &event);
         }},
    };
    for (const auto& c : cases) {
        f.window->activateWindow(); // again after the last menu closed
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QWidget* control = f.control<QWidget>(c.control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(control->hasFocus(), c.name);
        QVERIFY2(chooseFromMenu([&] { c.press(QApplication::focusWidget()); }) == std::optional<bool>(false),
                 c.name);
        QVERIFY2(f.window->locks().isLocked(c.control), c.name);
    }
}

void ControlLocksTest::aLockedControlIsMarkedAndTold()
{
    const struct {
        const char* name;
        int32_t id;
    } cases[] = {
        {"scroll bar", Id::DurationBar}, {"check box", Id::EnvelopeOn}, {"captioned check box", Id::Stereo},
        {"radio button", Id::Rate44kHz}, {"curve pane", Id::FmPane},
    };
    FrameFixture f;
    ControlLocks& locks = f.window->locks();
    for (const auto& c : cases) {
        QWidget* control = f.control<QWidget>(c.id);
        const QString description = control->accessibleDescription();
        const QString toolTip = control->toolTip();
        const QImage unlocked = picture(*control);
        locks.setLocked(c.id, true);
        // At least the band all the way round, in device pixels.
        const qreal ratio = control->devicePixelRatioF();
        const int band =
            int(2 * (control->width() + control->height()) * LockMarkGeometry::Band * ratio * ratio * 0.9);
        QTRY_VERIFY2(differingPixels(unlocked, picture(*control)) >= band, c.name);
        QVERIFY2(control->accessibleDescription().contains(LockedNote), c.name);
        QVERIFY2(control->accessibleDescription().startsWith(description), c.name);
        QVERIFY2(control->toolTip().startsWith(toolTip) && control->toolTip().contains(LockedNote), c.name);
        locks.setLocked(c.id, false);
        QTRY_VERIFY2(differingPixels(unlocked, picture(*control)) == 0, c.name);
        QVERIFY2(control->accessibleDescription() == description, c.name);
        QVERIFY2(control->toolTip() == toolTip, c.name);
    }

    // Every control of a locked part is marked: all the harmonics' levels, all of a group.
    locks.setLocked(Id::HarmonicVolumeBar0, true);
    locks.setLocked(Id::Bits8, true);
    for (int32_t id : {Id::HarmonicVolumeBar0 + 7, Id::Bits16})
        QVERIFY(f.control<QWidget>(id)->accessibleDescription().contains(LockedNote));
    // A bar's description still follows its label, lock or not; and the mark follows the zoom.
    f.bar(Id::DurationBar)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    locks.setLocked(Id::DurationBar, true);
    f.bar(Id::DurationBar)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY(f.bar(Id::DurationBar)->accessibleDescription().startsWith(f.label(Id::DurationLabel)));
    QVERIFY(f.bar(Id::DurationBar)->accessibleDescription().contains(LockedNote));
    f.window->actions().zoomSteps.last()->trigger();
    QCOMPARE(dialogZoom(f.window->area()), MaximumZoom);
    for (CLockMark* mark : f.window->area().findChildren<CLockMark*>())
        QVERIFY(mark->isVisible());
    const QList<CLockMark*> marks = f.window->area().findChildren<CLockMark*>();
    QCOMPARE(marks.size(), 8 + 2 + 1);
    QVERIFY(std::any_of(marks.begin(), marks.end(),
                        [&](CLockMark* m) { return m->geometry() == f.bar(Id::DurationBar)->geometry(); }));
}

void ControlLocksTest::locksAreSettingsNotTheSound()
{
    FrameFixture f;
    std::vector<uint8_t> unlocked;
    f.window->area().WriteDocument(unlocked);
    f.click(Id::EchoOn); // one change, one undo step
    const int steps = f.steps();
    QVERIFY(!f.window->actions().unlockAll->isEnabled());
    f.window->locks().setLocked(Id::VolumeBar, true);
    f.window->locks().setLocked(Id::WavePane, true);
    QVERIFY(f.window->actions().unlockAll->isEnabled());
    QCOMPARE(f.steps(), steps); // a lock is no step of the sound
    f.trigger(&WindowActions::undo);
    QVERIFY(f.window->locks().isLocked(Id::VolumeBar)); // and undo leaves it
    std::vector<uint8_t> locked;
    f.window->area().WriteDocument(locked);
    QCOMPARE(locked, unlocked);

    // The next run has them; Unlock All takes them all off, for the run after that too.
    f.reopen();
    QCOMPARE(f.window->locks().names(), QStringList({QStringLiteral("volume"), QStringLiteral("wave")}));
    QVERIFY(f.window->locks().isLocked(Id::WavePane));
    QCOMPARE(f.window->area().findChildren<CLockMark*>().size(), 2);
    QVERIFY(f.window->actions().unlockAll->isEnabled());
    f.trigger(&WindowActions::unlockAll);
    QVERIFY(f.window->locks().empty());
    QVERIFY(!f.window->actions().unlockAll->isEnabled());
    QVERIFY(f.window->area().findChildren<CLockMark*>().isEmpty());
    f.reopen();
    QVERIFY(f.window->locks().empty());
}

KALVITONE_WINDOW_TEST_MAIN(ControlLocksTest)
#include "ControlLocksTest.moc"
