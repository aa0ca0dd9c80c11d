// The keyboard focus is plain to see on every kind of control of the main window, scroll bars
// included, whose style shows no focus of its own: the picture of the window around a control
// changes by at least a ring's worth of pixels when the control takes the focus. Run at the
// scale factors 1 and 2 (two ctest entries).

#include "DifferingPixels.h"
#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "program/ProgramSound.h"
#include "resources/MainWindowIds.h"
#include "ui/CurveEditorDialog.h"
#include "ui/FocusRing.h"

#include <QTimer>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

namespace Id = MainWindowId;

namespace {

// The window's picture around `control`, ring included, in device pixels.
QImage around(QWidget& control)
{
    const int reach = FocusRingGeometry::Outset + 1;
    QWidget* parent = control.parentWidget();
    return parent->grab(control.geometry().adjusted(-reach, -reach, reach, reach)).toImage();
}

using kalvitone::testing::differingPixels;

// At least one line of the ring's band all the way round, in device pixels.
int ringPixels(const QWidget& control)
{
    const qreal ratio = control.devicePixelRatioF();
    return int(2 * (control.width() + control.height()) * ratio * ratio * 0.9);
}

} // namespace

class FocusRingTest : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfControlShowsItsFocus();
    void theCurveCanvasShowsItsFocus();
};

void FocusRingTest::everyKindOfControlShowsItsFocus()
{
    struct Case {
        const char* name;
        int32_t id;
    };
    const Case cases[] = {
        {"scroll bar", Id::DurationBar}, {"check box", Id::EnvelopeOn}, {"captioned check box", Id::Stereo},
        {"radio button", Id::Bits16},    {"push button", Id::Replay},
    };
    FrameFixture f;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    for (const Case& c : cases) {
        QWidget* control = f.control<QWidget>(c.id);
        f.control<QWidget>(Id::Play)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.control<QWidget>(Id::Play)->hasFocus());
        const QImage before = around(*control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const QImage after = around(*control);
        QVERIFY2(differingPixels(before, after) >= ringPixels(*control),
                 qPrintable(QStringLiteral("the focused %1 looks as it did unfocused (%2 pixels differ)")
                                .arg(QString::fromUtf8(c.name))
                                .arg(differingPixels(before, after))));
    }
}

void FocusRingTest::theCurveCanvasShowsItsFocus()
{
    FrameFixture f;
    CurveTable table = soundParameters.envelopeTable;
    CCurveEditorDialog editor(f.window.get());
    QImage before;
    QImage after;
    QTimer::singleShot(0, &editor, [&] {
        QTRY_VERIFY(editor.isActiveWindow());
        before = around(editor.canvas);
        editor.canvas.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(editor.canvas.hasFocus());
        after = around(editor.canvas);
        editor.reject();
    });
    editor.editTable(&table, QStringLiteral("Edit Envelope"));
    QVERIFY(!before.isNull());
    QVERIFY(differingPixels(before, after) >= ringPixels(editor.canvas));
}

KALVITONE_WINDOW_TEST_MAIN(FocusRingTest)
#include "FocusRingTest.moc"
