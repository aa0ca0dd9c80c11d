// The preset tables window: its captions by the table's kind, the sine multiplier's steps and
// what is remembered of it for which kind, a shape written with the multiplier shown, and
// Enter, the default Cancel, leaving the table alone.

#include "tests/support/ScrollBarParts.h"
#include "tests/support/WindowTestMain.h"

#include "ui/EditorState.h"
#include "ui/PresetDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace kalvitone;

namespace {

CurveTable tableOf(int32_t periodic, int32_t unipolar)
{
    CurveTable t;
    t.init(periodic, unipolar);
    t.values.fill(777);
    return t;
}

// A preset window shown on `table` without its modal loop.
struct ShownPresets {
    explicit ShownPresets(CurveTable& table)
    {
        presets.table = &table;
        presets.show();
        QVERIFY(QTest::qWaitForWindowExposed(&presets));
    }
    CScrollRequestBar* bar() const { return presets.builtControls().control<CScrollRequestBar>(1067); }
    QString number() const { return presets.builtControls().control<QLabel>(1068)->text(); }
    QString caption(int32_t id) const { return presets.builtControls().control<QPushButton>(id)->text(); }
    CPresetDialog presets;
};

} // namespace

class PresetDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() { sineMultiplierPeriodic = sineMultiplierOpen = 1; }

    void captionsFollowTheKind_data();
    void captionsFollowTheKind();
    void multiplierStepsStopAtItsEnds();
    void multiplierThumbIsSquareAndFollowsTheMouse();
    void multiplierIsSharedByOpenTablesOnly();
    void shapeUsesTheMultiplierAndCloses();
    void enterCancels();
};

void PresetDialogTest::captionsFollowTheKind_data()
{
    QTest::addColumn<int>("periodic");
    QTest::addColumn<QStringList>("captions"); // 1066, 1074, 1075, 1076, 1077 .. 1080
    const QStringList right {"Sine", "Sine^2", "Sine^(1/2)", "Random"};
    QTest::newRow("base waveform") << 1
                                   << (QStringList {"Triangle", "Sawtooth", "Square", "Constant"} + right);
    QTest::newRow("envelope or FM") << 0
                                    << (QStringList {"Ramp Up", "Ramp Down", "Burst", "Constant"} + right);
}

void PresetDialogTest::captionsFollowTheKind()
{
    QFETCH(int, periodic);
    QFETCH(QStringList, captions);
    CurveTable table = tableOf(periodic, periodic ? 0 : 1);
    ShownPresets shown(table);
    const int32_t ids[] = {1066, 1074, 1075, 1076, 1077, 1078, 1079, 1080};
    QStringList shownCaptions;
    for (int32_t id : ids)
        shownCaptions << shown.caption(id);
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shown.number(), QStringLiteral("1"));
}

void PresetDialogTest::multiplierStepsStopAtItsEnds()
{
    CurveTable table = tableOf(1, 0);
    ShownPresets shown(table);
    CScrollRequestBar* bar = shown.bar();
    struct Step {
        QAbstractSlider::SliderAction action;
        int expected;
    };
    // Up at 1 and down at 16 change nothing; a page is one step; the thumb dragged to the
    // bottom gives 16.
    // clang-format off
    const Step steps[] = {
        { QAbstractSlider::SliderSingleStepSub, 1 }, { QAbstractSlider::SliderSingleStepAdd, 2 },
        { QAbstractSlider::SliderPageStepAdd, 3 },   { QAbstractSlider::SliderToMaximum, 16 },
        { QAbstractSlider::SliderSingleStepAdd, 16 }, { QAbstractSlider::SliderPageStepSub, 15 },
        { QAbstractSlider::SliderToMinimum, 1 },
    };
    // clang-format on
    for (const Step& step : steps) {
        bar->triggerAction(step.action);
        QCOMPARE(bar->value(), step.expected);
        QCOMPARE(shown.number(), QString::number(step.expected));
        QCOMPARE(sineMultiplierPeriodic, step.expected);
    }
    // The keys go the way the arrows do: Down raises, Up lowers.
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(bar->value(), 2);
    QTest::keyClick(bar, Qt::Key_Up);
    QCOMPARE(bar->value(), 1);
    bar->setSliderPosition(16);
    QCOMPARE(bar->value(), 16);
    QCOMPARE(shown.number(), QStringLiteral("16"));
    QCOMPARE(sineMultiplierOpen, 1);
}

void PresetDialogTest::multiplierThumbIsSquareAndFollowsTheMouse()
{
    CurveTable table = tableOf(1, 0);
    ShownPresets shown(table);
    CScrollRequestBar* bar = shown.bar();
    const QRect thumb = testing::barPart(bar, QStyle::SC_ScrollBarSlider);
    QCOMPARE(thumb.size(), QSize(bar->width(), bar->width()));
    // The trough below the thumb pages down one step; the thumb dragged past the bottom gives 16.
    QTest::mouseClick(bar, Qt::LeftButton, {}, testing::barPart(bar, QStyle::SC_ScrollBarAddPage).center());
    QCOMPARE(bar->value(), 2);
    const QPoint from = testing::barPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    for (int dy = 4; dy <= bar->height(); dy += 4)
        QTest::mouseMove(bar, from + QPoint(0, dy));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, bar->height()));
    QCOMPARE(bar->value(), 16);
    QCOMPARE(sineMultiplierPeriodic, 16);
}

void PresetDialogTest::multiplierIsSharedByOpenTablesOnly()
{
    CurveTable envelope = tableOf(0, 1);
    CurveTable fm = tableOf(0, 1);
    CurveTable wave = tableOf(1, 0);
    {
        ShownPresets shown(envelope);
        for (int i = 0; i < 4; ++i)
            shown.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(shown.number(), QStringLiteral("5"));
        shown.presets.reject(); // a cancelled window keeps the multiplier chosen in it
    }
    {
        ShownPresets shown(fm);
        QCOMPARE(shown.bar()->value(), 5);
        QCOMPARE(shown.number(), QStringLiteral("5"));
    }
    {
        ShownPresets shown(wave);
        QCOMPARE(shown.bar()->value(), 1);
        shown.bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    ShownPresets again(envelope);
    QCOMPARE(again.number(), QStringLiteral("5"));
    QCOMPARE(sineMultiplierPeriodic, 2);
}

void PresetDialogTest::shapeUsesTheMultiplierAndCloses()
{
    // "Sine" with multiplier 4 on the base waveform peaks, 32511, at point 4 and every 16 after.
    sineMultiplierPeriodic = 4;
    CurveTable wave = tableOf(1, 0);
    CPresetDialog presets;
    QTimer::singleShot(
        0, [&] { QTest::mouseClick(presets.builtControls().controls.value(1077), Qt::LeftButton); });
    QCOMPARE(presets.choosePreset(&wave), int(QDialog::Accepted));
    QCOMPARE(wave.values[0], 0);
    QCOMPARE(wave.values[4], 32511);
    QCOMPARE(wave.values[20], 32511);
    QCOMPARE(wave.periodic, 1);
    QCOMPARE(wave.unipolar, 0);
}

void PresetDialogTest::enterCancels()
{
    CurveTable table = tableOf(0, 1);
    const CurveTable before = table;
    CPresetDialog presets;
    QVariant focusedControl;
    QTimer::singleShot(0, [&] {
        // The key goes where the user's would: to the control with the focus, Cancel at first.
        presets.activateWindow();
        if (QTest::qWaitForWindowActive(&presets) && QApplication::focusWidget()) {
            focusedControl = QApplication::focusWidget()->property("controlId");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        if (presets.isVisible())
            presets.done(-1);
    });
    QCOMPARE(presets.choosePreset(&table), int(QDialog::Rejected));
    QCOMPARE(focusedControl, QVariant(2));
    QCOMPARE(table, before);
}

KALVITONE_WINDOW_TEST_MAIN(PresetDialogTest)
#include "PresetDialogTest.moc"
