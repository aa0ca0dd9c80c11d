// The window on screens of every size: it can be resized (the strip and the toolbar take the
// width, the area keeps its own), View > Zoom scales the area as a whole and is remembered, the
// toolbar is one row at the default width, Undo and Redo never change size with the step they
// name, and the window starts within the screen.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "program/ProgramSound.h"
#include "resources/DialogTemplate.h"
#include "resources/MainWindowIds.h"
#include "ui/AreaZoom.h"
#include "ui/UndoHistory.h"
#include "ui/WaveformStrip.h"

#include <QScreen>
#include <QToolBar>
#include <QUndoStack>

#include <cmath>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

namespace {

// A template rectangle at `percent`, each edge scaled and rounded on its own.
QRect zoomed(const QRect& rect, int percent)
{
    const auto edge = [percent](int pixels) { return int(std::lround(pixels * percent / 100.0)); };
    return QRect(QPoint(edge(rect.left()), edge(rect.top())),
                 QPoint(edge(rect.left() + rect.width()) - 1, edge(rect.top() + rect.height()) - 1));
}

} // namespace

class WindowSizeTest : public QObject {
    Q_OBJECT
private slots:
    void zoomScalesTheAreaAsAWhole();
    void aWiderWindowWidensTheStripAndToolbar();
    void oneToolbarRowAndUndoOfFixedWidth();
    void theWindowStartsWithinTheScreen();
};

void WindowSizeTest::zoomScalesTheAreaAsAWhole()
{
    FrameFixture f;
    const QSize base = f.window->area().size();
    // The window (and its area) of the moment: reopen makes a new one.
    const auto expectLayoutAt = [&](int percent) {
        const CMainDialog& area = f.window->area();
        const BuiltDialog& built = area.builtControls();
        QCOMPARE(area.size(), zoomed(QRect(QPoint(0, 0), base), percent).size());
        for (const ControlTemplate& c : mainWindowTemplate().controls) {
            if (c.id == NoControlId || c.kind == ControlKind::Icon)
                continue;
            const QRect expected = zoomed(built.units.toPixels(c.x, c.y, c.width, c.height), percent);
            QVERIFY2(built.controls.value(c.id)->geometry() == expected,
                     qPrintable(QStringLiteral("control %1 at %2 %").arg(c.id).arg(percent)));
        }
    };
    // Ctrl++ steps up to 200 % and no further, Ctrl+- back down to exactly the template.
    const int upSteps[] = {125, 150, 175, 200, 200};
    for (int expected : upSteps) {
        QTest::keyClick(f.window.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(dialogZoom(f.window->area()), expected);
    }
    expectLayoutAt(200);
    QVERIFY(!f.window->actions().zoomIn->isEnabled());
    QTest::keyClick(f.window.get(), Qt::Key_Minus, Qt::ControlModifier);
    expectLayoutAt(175);
    f.window->actions().zoomSteps.at(2)->trigger();
    expectLayoutAt(150);
    QVERIFY(f.window->actions().zoomSteps.at(2)->isChecked());

    // Remembered for the next run.
    f.reopen();
    QCOMPARE(dialogZoom(f.window->area()), 150);
    f.window->actions().zoomSteps.at(0)->trigger();
    expectLayoutAt(100);
}

void WindowSizeTest::aWiderWindowWidensTheStripAndToolbar()
{
    FrameFixture f;
    const QSize areaSize = f.window->area().size();
    f.window->resize(1200, 900);
    QTRY_COMPARE(f.window->width(), 1200);
    QTRY_VERIFY(f.window->strip().width() > 1100);
    QVERIFY(f.window->toolBar().width() > 1100);
    QCOMPARE(f.window->area().size(), areaSize);
}

void WindowSizeTest::oneToolbarRowAndUndoOfFixedWidth()
{
    FrameFixture f;
    QToolBar& row = f.window->toolBar();
    // Every tool is on the row itself, none in the overflow menu.
    int top = -1;
    for (QAction* tool : row.actions()) {
        if (tool->isSeparator())
            continue;
        QWidget* button = row.widgetForAction(tool);
        QVERIFY2(button && button->isVisible(), qPrintable(tool->text()));
        if (top < 0)
            top = button->y();
        QCOMPARE(button->y(), top);
    }

    const QWidget* undo = row.widgetForAction(f.window->actions().undo);
    const QWidget* redo = row.widgetForAction(f.window->actions().redo);
    const QRect undoBefore = undo->geometry();
    const QRect redoBefore = redo->geometry();
    const int width = f.window->width();
    const QString longName = QStringLiteral("Drop my-carefully-drawn-lead-waveform-version-2-take-33b.tbl");
    QCOMPARE(longName.size(), 60);
    soundParameters.echoOn = 1 - soundParameters.echoOn;
    f.window->history().record(longName);
    QCOMPARE(f.window->actions().undo->text(), QStringLiteral("Undo ") + longName);
    QTest::qWait(20);
    QCOMPARE(f.window->width(), width);
    QCOMPARE(undo->geometry(), undoBefore);
    QCOMPARE(redo->geometry(), redoBefore);
}

void WindowSizeTest::theWindowStartsWithinTheScreen()
{
    FrameFixture f;
    const QSize available = f.window->screen()->availableGeometry().size();
    QVERIFY(f.window->width() <= available.width());
    QVERIFY(f.window->height() <= available.height());
    QVERIFY(f.window->minimumWidth() <= 1366 * 2 / 3);
    QVERIFY(f.window->minimumHeight() <= 768 * 2 / 3);
}

KALVITONE_WINDOW_TEST_MAIN(WindowSizeTest)
#include "WindowSizeTest.moc"
