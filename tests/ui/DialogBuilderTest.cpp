// The template builder: dialog units to pixels, one widget of the right class per control kind,
// frames beneath the controls, and every caption of every template in the one caption face
// and fully visible in it.

#include "tests/support/WindowTestMain.h"

#include "resources/DialogTemplate.h"
#include "ui/CurvePreview.h"
#include "ui/DialogBuilder.h"
#include "ui/ScrollRequestBar.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

using namespace kalvitone;

namespace {

// The room a control's caption has, in pixels, for the kinds that carry a fixed caption.
int captionRoom(const QWidget* widget, ControlKind kind)
{
    // The indicator size and spacing come from the widget's own style, so the room beside a check
    // box or radio button follows whichever style the test runs under.
    const QStyle* style = widget->style();
    switch (kind) {
    case ControlKind::CheckBox:
        return widget->width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    case ControlKind::RadioButton:
        return widget->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    case ControlKind::PushButton:
    // A fixed 6 pixels come off the width instead of a style metric: a button 60 pixels wide
    // leaves its caption 54.
    case ControlKind::DefaultPushButton: return widget->width() - 6;
    case ControlKind::GroupBox: return widget->width() - 16;
    // The text labels land here: nothing is drawn beside their text, so the whole width counts.
    default: return widget->width();
    }
}

// Pane factory handed to buildDialog. It ignores the first and last arguments, so every framed
// pane becomes a CCurvePreview, the class mainWindowControls casts to.
QWidget* makePane(int32_t, QWidget* parent, void*) { return new CCurvePreview(parent); }

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// it is named after, which then runs once per row. Each test that needs a dialog builds its own,
// so no state passes between tests.
class DialogBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void dialogFontGivesClassicUnits();
    void unitsToPixels_data();
    void unitsToPixels();
    void mainWindowControls();
    void captionsFit_data();
    void captionsFit();
    void helpWindowIconAndFrame();
};

void DialogBuilderTest::dialogFontGivesClassicUnits()
{
    // DejaVu Sans at 8 points (11 pixels at 96 dpi): the 6 by 13 units of the classic layout.
    const DialogUnits units = dialogUnitsFor(dialogFont());
    // The pixel sizes expected of whole dialogs rest on these two values: with them, 384 x 266
    // units give 384 * 6 / 4 = 576 by 266 * 13 / 8 = 432.25, rounded to 432.
    QCOMPARE(units.baseWidth, 6);
    QCOMPARE(units.baseHeight, 13);
}

void DialogBuilderTest::unitsToPixels_data()
{
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // x * 6 / 4 and y * 13 / 8, halves rounded up; width and height from the rounded edges.
    QTest::newRow("main window") << QRect(0, 0, 384, 266) << QRect(0, 0, 576, 432);
    // Left edge 97 * 6 / 4 = 145.5 becomes 146, right edge 183 * 6 / 4 = 274.5 becomes 275, so the
    // width is 129. Top 26 and bottom 56 * 13 / 8 = 91 give the height 65.
    QTest::newRow("wave pane") << QRect(97, 16, 86, 40) << QRect(146, 26, 129, 65);
    QTest::newRow("frequency bar") << QRect(11, 16, 82, 10) << QRect(17, 26, 123, 16);
    // Top 125 * 13 / 8 = 203.125 becomes 203 and bottom 134 * 13 / 8 = 217.75 becomes 218, hence
    // the height 15.
    QTest::newRow("auto rate label") << QRect(100, 125, 11, 9) << QRect(150, 203, 17, 15);
}

void DialogBuilderTest::unitsToPixels()
{
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    const DialogUnits classic {6, 13};
    QCOMPARE(classic.toPixels(units.x(), units.y(), units.width(), units.height()), pixels);
}

void DialogBuilderTest::mainWindowControls()
{
    QDialog dialog;
    const BuiltDialog built = buildDialog(dialog, mainWindowTemplate(), makePane);
    QCOMPARE(dialog.windowTitle(), QString("Kalvitone 1.0"));
    QCOMPARE(dialog.size(), QSize(576, 432));
    QVERIFY(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);

    // 31 bars, 31 labels, 19 check boxes, 8 radio buttons, 13 push buttons, 3 panes.
    int bars = 0, labels = 0, boxes = 0, radios = 0, buttons = 0, panes = 0;
    for (const ControlTemplate& c : mainWindowTemplate().controls) {
        if (c.id == NoControlId)
            continue;
        QWidget* widget = built.controls.value(c.id);
        QVERIFY2(widget, qPrintable(QString("control %1").arg(c.id)));
        QCOMPARE(widget->geometry(), built.units.toPixels(c.x, c.y, c.width, c.height));
        switch (c.kind) {
        case ControlKind::HorizontalScrollBar:
            QVERIFY(qobject_cast<CScrollRequestBar*>(widget));
            QCOMPARE(widget->focusPolicy(), Qt::ClickFocus);
            ++bars;
            break;
        case ControlKind::TextLeft:
        case ControlKind::TextRight:
            QVERIFY(qobject_cast<QLabel*>(widget));
            ++labels;
            break;
        case ControlKind::CheckBox:
            QVERIFY(qobject_cast<QCheckBox*>(widget));
            ++boxes;
            break;
        case ControlKind::RadioButton: {
            auto* radio = qobject_cast<QRadioButton*>(widget);
            QVERIFY(radio);
            // A click clears no other button (the window marks its groups itself), and the
            // accessibility bus still hears a radio button, not a check box.
            QVERIFY(!radio->autoExclusive());
            QCOMPARE(QAccessible::queryAccessibleInterface(radio)->role(), QAccessible::RadioButton);
            ++radios;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = qobject_cast<QPushButton*>(widget);
            QVERIFY(button);
            QCOMPARE(button->isDefault(), c.id == 3);
            ++buttons;
            break;
        }
        case ControlKind::FramedPane:
            QVERIFY(qobject_cast<CCurvePreview*>(widget));
            ++panes;
            break;
        default: QFAIL("unexpected kind");
        }
    }
    QCOMPARE(bars, 31);
    QCOMPARE(labels, 31);
    QCOMPARE(boxes, 19);
    QCOMPARE(radios, 8);
    QCOMPARE(buttons, 13);
    QCOMPARE(panes, 3);

    // Group boxes lie beneath everything, so a click inside a group reaches its controls.
    auto* wave = built.controls.value(1012);
    QWidget* atBar = dialog.childAt(wave->geometry().center());
    QCOMPARE(atBar, wave);
}

void DialogBuilderTest::captionsFit_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("main window") << 32;
    QTest::newRow("curve editor") << 34;
    QTest::newRow("preset tables") << 35;
    QTest::newRow("help window") << 36;
}

void DialogBuilderTest::captionsFit()
{
    QFETCH(int, templateId);
    const DialogTemplate& dialogTemplate = templateId == 32   ? mainWindowTemplate()
                                           : templateId == 34 ? curveEditorTemplate()
                                           : templateId == 35 ? presetTablesTemplate()
                                                              : helpWindowTemplate();
    QDialog dialog;
    buildDialog(dialog, dialogTemplate, makePane);
    const QList<QWidget*> children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), qsizetype(dialogTemplate.controls.size()));
    for (QWidget* widget : children) {
        const ControlTemplate& c = dialogTemplate.controls[widget->property("templateIndex").toULongLong()];
        const QString caption = QString::fromUtf8(c.caption);
        if (caption.isEmpty() || c.kind == ControlKind::TextWrapped)
            continue;
        // One face and size for every caption: none is squeezed on its own.
        QVERIFY2(widget->font() == captionFont(), qPrintable(caption));
        const int needed = QFontMetrics(widget->font()).horizontalAdvance(caption);
        QVERIFY2(needed <= captionRoom(widget, c.kind), qPrintable(QString("\"%1\" needs %2 pixels, has %3")
                                                                       .arg(caption)
                                                                       .arg(needed)
                                                                       .arg(captionRoom(widget, c.kind))));
        QVERIFY2(QFontMetrics(widget->font()).height() <= widget->height() + 2,
                 qPrintable(QString("\"%1\" is too low for its text").arg(caption)));
    }
}

void DialogBuilderTest::helpWindowIconAndFrame()
{
    QDialog dialog;
    const BuiltDialog built = buildDialog(dialog, helpWindowTemplate());
    QCOMPARE(dialog.size(), QSize(519, 310));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    auto* text = built.control<QLabel>(1070);
    // The null test comes first, so a missing label fails the check before wordWrap is called on
    // it.
    QVERIFY(text && text->wordWrap());
    QCOMPARE(text->text(), QString("Kalvitone 1.0"));
    // The icon takes its image's size; the black frame lies beneath the text.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // The icon is recognised by its pixmap rather than by an id. Without this flag the loop would
    // pass even if no label carried an image.
    bool iconFound = false;
    for (QLabel* label : labels) {
        if (!label->pixmap().isNull()) {
            QCOMPARE(label->geometry(), QRect(6, 15, 32, 32));
            iconFound = true;
        }
    }
    QVERIFY(iconFound);
    QCOMPARE(dialog.childAt(text->geometry().center()), text);
}

// The moc include has to follow because the Q_OBJECT class is declared in this source file, not in
// a header.
KALVITONE_WINDOW_TEST_MAIN(DialogBuilderTest)
#include "DialogBuilderTest.moc"
