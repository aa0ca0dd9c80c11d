// The main window's parameter controls: the labels and fields after the first show, the
// scroll-request rules through Qt's own input (arrows, page area, thumb, keys), the frequency
// scale buttons, the check boxes (Stereo inverted), the radio groups, and that no control
// redraws a pane.

#include "program/ProgramSound.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ScrollInput.h"
#include "tests/support/WindowTestMain.h"

using namespace kalvitone;
using kalvitone::testing::barPart;
using kalvitone::testing::clickArrow;
using kalvitone::testing::dragThumb;
using kalvitone::testing::dragThumbWithMouse;
using kalvitone::testing::MainWindowFixture;

// Drives the main window's controls by numeric id and compares what they show with the global
// soundParameters. Every test builds its own MainWindowFixture, and a test with a _data slot runs
// once per row, so each row gets a new window. Input reaches a bar or button first; the checks
// then read the bar's position, its label, the tick marks and the fields. Where a test writes
// soundParameters directly, it must call InitControls or RefreshRadioButtons before the controls
// can be compared with the fields.
class MainDialogControlsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the data slot by its name, the test's name plus _data. Each QFETCH in the test
    // must use a column's exact name and type.
    void labelsAfterFirstShow_data();
    void labelsAfterFirstShow();
    void firstShowWritesFieldsBack();
    void scrollRequests_data();
    void scrollRequests();
    void thumbDragFollowsContinuously();
    void everyBarHasATroughAndAThumbThatFollowsTheMouse();
    void frequencyScale_data();
    void frequencyScale();
    void checkBoxesShowTheirField();
    void radioGroupsMarkOneButton();
    void controlsDoNotRedrawPanes();
};

// There is one row for each of the 31 bars that everyBarHasATroughAndAThumbThatFollowsTheMouse
// counts. A new bar needs a row here and a higher count there.
void MainDialogControlsTest::labelsAfterFirstShow_data()
{
    QTest::addColumn<int>("barId");
    QTest::addColumn<QString>("text");
    const struct {
        int barId;
        const char* text;
    } labels[] = {
        {1012, "480 Hz"}, {1020, "0.750 Sec"}, {1033, "60%"}, {1037, "120%"}, {1072, "10"},  {23, "25%"},
        {2010, "1/5"},    {2011, "1/4"},       {2012, "1/3"}, {2013, "1/2"},  {2014, "2"},   {2015, "3"},
        {2016, "4"},      {2017, "5"},         {2020, "5%"},  {2021, "11%"},  {2022, "24%"}, {2023, "49%"},
        {2024, "49%"},    {2025, "24%"},       {2026, "11%"}, {2027, "5%"},   {1044, "61%"}, {1009, "0°"},
        {1062, "4"},      {1057, "49%"},       {1029, "1"},   {1024, "0"},    {1048, "3"},   {1050, "140"},
        {1052, "49%"},
    };
    for (const auto& l : labels)
        QTest::newRow(QByteArray::number(l.barId)) << l.barId << QString::fromUtf8(l.text);
}

void MainDialogControlsTest::labelsAfterFirstShow()
{
    QFETCH(int, barId);
    QFETCH(QString, text);
    MainWindowFixture f;
    QCOMPARE(f.barLabel(barId), text);
}

// Showing the window turns fields into bar positions and back, so they end up at values a bar can
// stand for. The numbers below are whole percentages of 32512 with the fraction dropped: 62% gives
// 20157, 50% gives 16256, 12% gives 3901 and 6% gives 1950.
void MainDialogControlsTest::firstShowWritesFieldsBack()
{
    MainWindowFixture f;
    QCOMPARE(soundParameters.volume, 20157);
    QCOMPARE(soundParameters.noiseMix, 16256);
    QCOMPARE(soundParameters.echoMix, 16256);
    const std::array<int32_t, 8> levels {1950, 3901, 8128, 16256, 16256, 8128, 3901, 1950};
    QCOMPARE(soundParameters.harmonicVolume, levels);
    // The lines above pin single numbers; this one compares the whole sound, so a field not named
    // here cannot drift unnoticed.
    QVERIFY(soundParameters == testing::shownDefaults());
    QVERIFY(!f.ticked(1008)); // mono 1: Stereo clear
    QVERIFY(f.ticked(1069));  // Log on
    // Exactly one of the three scale buttons is marked, the middle one, which stands for
    // frequencyScale 1.
    QVERIFY(f.ticked(1201) && !f.ticked(1200) && !f.ticked(1202));
    QVERIFY(f.ticked(1003) && f.ticked(1006));
}

void MainDialogControlsTest::scrollRequests_data()
{
    QTest::addColumn<int>("barId");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input");    // what the user does, repeated
    QTest::addColumn<QList<int>>("after"); // the position after each time
    QTest::addColumn<QString>("label");    // the label at the end

    // A step that does not fit leaves the bar where it is; it is not cut short at the end.
    QTest::newRow("No: left arrow at 2") << 1048 << 2 << "left arrow" << QList<int> {1, 1} << "1";
    // The page is 4 here: 6 goes to 2, and the second page would end at -2, so the bar stays at 2.
    QTest::newRow("Filter: page left at 6") << 1024 << 6 << "page left" << QList<int> {2, 2} << "2";
    // One arrow step on this bar is 325: 32512 - 325 = 32187.
    QTest::newRow("auto range: left arrow at the end")
        << 23 << 32512 << "left arrow" << QList<int> {32187} << "98%";
    // 32500 + 325 would pass the end at 32512, so the step is refused and not shortened to 12.
    QTest::newRow("auto range: right arrow at 32500")
        << 23 << 32500 << "right arrow" << QList<int> {32500} << "99%";
    // Positions 17 and 18 are neighbours although their labels are 1/2 and 2: the bar has no
    // position for a factor of 1.
    QTest::newRow("harmonic factor: 1/2 to 2") << 2013 << 17 << "right arrow" << QList<int> {18} << "2";
    // A page on this bar is 24 and its end is 250, so 230 + 24 = 254 does not fit.
    QTest::newRow("Delay: page right near the end")
        << 1050 << 230 << "page right" << QList<int> {230} << "230";
    QTest::newRow("Delay: page right") << 1050 << 140 << "page right" << QList<int> {164, 188} << "188";
    // Keyboard Left and Right go left and right.
    QTest::newRow("Volume: Left key") << 1044 << 62 << "Left key" << QList<int> {61, 60} << "59%";
    QTest::newRow("Volume: Right key") << 1044 << 62 << "Right key" << QList<int> {63} << "62%";
    QTest::newRow("Volume: Home key") << 1044 << 62 << "Home key" << QList<int> {0} << "0%";
    QTest::newRow("Volume: End key") << 1044 << 62 << "End key" << QList<int> {100} << "99%";
    QTest::newRow("Max: thumb to the left end") << 1037 << 12 << "thumb to 10" << QList<int> {10} << "100%";
    // The label is ten times the position in percent, and from 1,000 on it has a thousands
    // separator.
    QTest::newRow("Max: thumb to the right end")
        << 1037 << 12 << "thumb to 100" << QList<int> {100} << "1,000%";
    // Position 90 is the label 0°, so one step to the right reads 1°.
    QTest::newRow("stereo: wheel towards the right") << 1009 << 90 << "wheel down" << QList<int> {91} << "1°";
}

// Applies the row's input once for each entry of "after" and checks the position every time, so a
// row can show a step that works followed by one that is refused. The input texts must be spelled
// as in the branches below.
void MainDialogControlsTest::scrollRequests()
{
    QFETCH(int, barId);
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(QList<int>, after);
    QFETCH(QString, label);

    MainWindowFixture f;
    CScrollRequestBar* bar = f.bar(barId);
    bar->setValue(start);
    // Puts the label in step with the start position, so that rows whose input is refused still
    // have a label to compare at the end.
    f.window->RefreshLabel(barId);
    for (int expected : after) {
        if (input == "left arrow" || input == "right arrow")
            clickArrow(bar, input == "right arrow");
        else if (input == "page left")
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        else if (input == "page right")
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else if (input.endsWith(" key")) {
            // Key events are meant for the widget with the focus, as when a user types.
            bar->setFocus();
            // The last case stands for every other key text, so a row for a new key needs its own
            // branch before it.
            const Qt::Key key = input == "Left key"    ? Qt::Key_Left
                                : input == "Right key" ? Qt::Key_Right
                                : input == "Home key"  ? Qt::Key_Home
                                                       : Qt::Key_End;
            QTest::keyClick(bar, key);
        } else if (input.startsWith("thumb to "))
            dragThumb(bar, input.mid(9).toInt());
        else if (input == "wheel down") {
            // An angle delta of -120 is one notch of an ordinary mouse wheel turned towards the
            // user.
            QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(bar, &wheel);
        }
        QCOMPARE(bar->value(), expected);
    }
    QCOMPARE(f.barLabel(barId), label);
}

// The field has to follow while the thumb is still held, not only at its release. One position is
// 5 ms: 150 gives 750 ms, and 2000 gives 10000 ms, shown as "10.000 Sec".
void MainDialogControlsTest::thumbDragFollowsContinuously()
{
    MainWindowFixture f;
    CScrollRequestBar* bar = f.bar(1020);
    bar->setSliderDown(true);
    for (int position : {150, 151, 300, 2000}) {
        bar->setSliderPosition(position);
        QCOMPARE(soundParameters.durationMs, 5 * position);
    }
    QCOMPARE(f.barLabel(1020), QString("10.000 Sec"));
    // Letting go must not move the bar again.
    bar->setSliderDown(false);
    QCOMPARE(bar->value(), 2000);
}

void MainDialogControlsTest::everyBarHasATroughAndAThumbThatFollowsTheMouse()
{
    // The thumb is square, whatever the bar's range: on the short Echo bars a thumb sized from
    // the range filled the whole trough, so neither trough clicks nor drags could move it.
    MainWindowFixture f;
    // Counted so that the test cannot pass by finding no bars at all.
    int bars = 0;
    for (QWidget* widget : f.window->builtControls().controls) {
        auto* bar = qobject_cast<CScrollRequestBar*>(widget);
        if (!bar)
            continue;
        ++bars;
        const QString name = QString("bar %1").arg(widget->property("controlId").toInt());
        // The bars lie flat, so their height is the side of the square thumb and of each arrow
        // button.
        const int thickness = bar->height();
        const QRect groove = barPart(bar, QStyle::SC_ScrollBarGroove);
        QCOMPARE(barPart(bar, QStyle::SC_ScrollBarSlider).size(), QSize(thickness, thickness));
        QCOMPARE(groove.width(), bar->width() - 2 * thickness);
        // The distance the thumb's left edge can move. A bar 100 wide and 16 high has a groove of
        // 68 and a travel of 52.
        const int travel = groove.width() - thickness;
        QVERIFY2(travel > 0, qPrintable(name));

        // A click on the trough beside the thumb pages once, to either side.
        const int middle = bar->minimum() + (bar->maximum() - bar->minimum()) / 2;
        for (bool right : {false, true}) {
            // Both directions start from the middle, since the click before has moved the bar.
            bar->setValue(middle);
            const QRect page =
                barPart(bar, right ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
            QVERIFY2(!page.isEmpty(), qPrintable(name));
            QTest::mouseClick(bar, Qt::LeftButton, {}, page.center());
            // The expected position comes from the program's own step rule, so this checks that
            // the click asks for exactly one page, whatever a page is on this bar.
            const int expected = scrolledPosition(right ? ScrollCode::PageRight : ScrollCode::PageLeft,
                                                  middle, bar->minimum(), bar->maximum(), 0);
            QVERIFY2(bar->value() == expected,
                     qPrintable(QString("%1 paged to %2, not %3").arg(name).arg(bar->value()).arg(expected)));
        }

        // A drag moves the thumb with the mouse: past either end to that end, and half the
        // travel from the left end to the middle of the range.
        bar->setValue(middle);
        // The groove is one thumb longer than the travel, so this distance overshoots the end from
        // any start.
        dragThumbWithMouse(bar, groove.width());
        QVERIFY2(bar->value() == bar->maximum(),
                 qPrintable(QString("%1 dragged right to %2").arg(name).arg(bar->value())));
        dragThumbWithMouse(bar, -groove.width());
        QVERIFY2(bar->value() == bar->minimum(),
                 qPrintable(QString("%1 dragged left to %2").arg(name).arg(bar->value())));
        // Relies on the drag before it having left the thumb at the left end; the order of the
        // three drags matters.
        dragThumbWithMouse(bar, travel / 2);
        // Qt's own mapping from pixels to values gives the same rounding as the bar on short and
        // long ranges alike.
        const int halfway =
            QStyle::sliderValueFromPosition(bar->minimum(), bar->maximum(), travel / 2, travel);
        QVERIFY2(
            bar->value() == halfway,
            qPrintable(QString("%1 dragged halfway to %2, not %3").arg(name).arg(bar->value()).arg(halfway)));
    }
    QCOMPARE(bars, 31);
}

// Changing the scale multiplies the frequency by the ratio of the scales, and the position follows
// from the new scale's step: 48 Hz at x10 is position 960, 480 Hz at x100 is 960 too, and 4,800 Hz
// at x1000 is 480.
void MainDialogControlsTest::frequencyScale_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("newFrequency");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("x100 to x10") << 1 << 480 << 1200 << 48 << 960 << "48 Hz";
    QTest::newRow("x100 to x1000") << 1 << 480 << 1202 << 4800 << 480 << "4,800 Hz";
    // The ratio alone would give 200 Hz, but position 2000 is 100 Hz at x10.
    QTest::newRow("x1000 to x10: the bar's end decides") << 2 << 20000 << 1200 << 100 << 2000 << "100 Hz";
    QTest::newRow("x100 again") << 1 << 480 << 1201 << 480 << 960 << "480 Hz";
    QTest::newRow("x10 to x100") << 0 << 48 << 1201 << 480 << 960 << "480 Hz";
}

void MainDialogControlsTest::frequencyScale()
{
    QFETCH(int, scale);
    QFETCH(int, frequency);
    QFETCH(int, button);
    QFETCH(int, newFrequency);
    QFETCH(int, position);
    QFETCH(QString, label);

    MainWindowFixture f;
    soundParameters.frequencyScale = scale;
    soundParameters.baseFrequency = frequency;
    // The two fields were written behind the window's back; the controls must take them over
    // before the click.
    f.window->InitControls();
    f.click(button);
    QCOMPARE(soundParameters.baseFrequency, newFrequency);
    // The button ids 1200, 1201 and 1202 stand for the scales 0, 1 and 2.
    QCOMPARE(soundParameters.frequencyScale, button - 1200);
    QCOMPARE(f.bar(1012)->value(), position);
    QCOMPARE(f.barLabel(1012), label);
    for (int id = 1200; id <= 1202; ++id)
        QCOMPARE(f.ticked(id), id == button);
}

void MainDialogControlsTest::checkBoxesShowTheirField()
{
    MainWindowFixture f;
    // Stereo shows the inverse of mono; two clicks bring both back.
    QCOMPARE(soundParameters.mono, 1);
    f.click(1008);
    QCOMPARE(soundParameters.mono, 0);
    QVERIFY(f.ticked(1008));
    f.click(1008);
    QCOMPARE(soundParameters.mono, 1);
    QVERIFY(!f.ticked(1008));

    // A plain box writes its own field, and only that one.
    const SoundParameters before = soundParameters;
    f.click(2003);
    QCOMPARE(soundParameters.harmonicOn[3], 1);
    QVERIFY(f.ticked(2003));
    // The expected sound is the earlier one with a single field changed, so a click that touches a
    // second field fails the comparison.
    SoundParameters expected = before;
    expected.harmonicOn[3] = 1;
    QVERIFY(soundParameters == expected);

    // A field a document set to 5 shows ticked and becomes 0 at the next click.
    soundParameters.distortionOn = 5;
    soundParameters.mono = 5;
    f.window->InitControls();
    QVERIFY(f.ticked(1046));
    QVERIFY(!f.ticked(1008));
    // Any value but 0 counts as on, so the click turns 5 into 0 and not into 1.
    f.click(1046);
    QCOMPARE(soundParameters.distortionOn, 0);
    QVERIFY(!f.ticked(1046));
}

// Each group writes the index of the clicked button: 1004 is the second format, 1007 the third
// rate.
void MainDialogControlsTest::radioGroupsMarkOneButton()
{
    MainWindowFixture f;
    f.click(1004);
    QCOMPARE(soundParameters.sampleFormat, 1);
    f.click(1007);
    QCOMPARE(soundParameters.sampleRateIndex, 2);
    // Clicking the marked button again keeps it marked.
    f.click(1007);
    QCOMPARE(soundParameters.sampleRateIndex, 2);
    QVERIFY(f.ticked(1004) && !f.ticked(1003));
    QVERIFY(f.ticked(1007) && !f.ticked(1005) && !f.ticked(1006));
    QVERIFY(f.ticked(1201)); // the other groups are untouched

    // A field outside its group marks no button of it.
    soundParameters.sampleRateIndex = 7;
    // The field was set directly, so the marks change only through this refresh.
    f.window->RefreshRadioButtons();
    QVERIFY(!f.ticked(1005) && !f.ticked(1006) && !f.ticked(1007));
}

void MainDialogControlsTest::controlsDoNotRedrawPanes()
{
    MainWindowFixture f;
    // Makes sure the counter works before a count of 0 is taken as proof below.
    QVERIFY(f.panePaints.paints >= 3); // the first show drew all three
    f.panePaints.paints = 0;
    f.click(1008);
    f.click(1069);
    f.click(1004);
    f.click(1202);
    f.bar(1044)->triggerAction(QAbstractSlider::SliderPageStepSub);
    dragThumb(f.bar(1020), 400);
    // Qt delivers repaints later through the event loop, so the count means something only once
    // the window has settled.
    f.settle();
    QCOMPARE(f.panePaints.paints, 0);
}

KALVITONE_WINDOW_TEST_MAIN(MainDialogControlsTest)
#include "MainDialogControlsTest.moc"
