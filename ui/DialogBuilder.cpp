/*
 * Turns a dialog template into child widgets of a dialog and routes their clicks to one handler.
 * buildDialog measures the dialog font, fixes the window, then sends each template entry through
 * createControl, which picks the widget class, and placeControl, which sets rectangle and focus
 * policy. connectCommands walks the identifier map that buildDialog returns, so it comes second.
 * The map holds plain pointers: the dialog, as Qt parent, governs how long the widgets live.
 */
#include "ui/DialogBuilder.h"

#include "ui/AppIcon.h"
#include "ui/FocusRing.h"
#include "ui/RadioButtonRole.h"
#include "ui/ScrollRequestBar.h"
#include "ui/SharedStyle.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace kalvitone {

namespace {

// Check boxes and radio buttons with the classic proportions: a 13-pixel box and 3 pixels to
// the caption at the dialog font's size (in proportion to the font of a zoomed dialog), so
// that captions have the room the layout gives them.
class CompactIndicatorStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return atFontSize(13, widget);
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return atFontSize(3, widget);
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

private:
    static int atFontSize(int pixels, const QWidget* widget)
    {
        // A style can be asked for a metric without a widget; there is then no font to compare, so
        // the unscaled size is used.
        if (!widget)
            return pixels;
        // At 8 points the ratio is 1. A dialog zoomed to 12 points gets a box of lround(13 * 12 /
        // 8) = 20 pixels and a gap of lround(4.5) = 5. The widget's font must be sized in points,
        // since pointSizeF is -1 for one sized in pixels.
        return int(std::lround(pixels * widget->font().pointSizeF() / captionFont().pointSizeF()));
    }
};

// Halves away from zero, like the platform's multiply-divide.
int mulDiv(int value, int numerator, int denominator)
{
    // Widened before multiplying, so the product cannot overflow an int.
    const int64_t product = int64_t(value) * numerator;
    // Integer division cuts towards zero, so half the denominator is first added in the direction
    // of the sign: 5 * 6 / 4 becomes (30 + 2) / 4 = 8, and -30 gives -8. The denominator must be
    // positive.
    const int64_t half = denominator / 2;
    return int((product >= 0 ? product + half : product - half) / denominator);
}

// A static text, on one line; the program may replace its text at any time.
QLabel* makeLabel(const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

template <typename Button>
Button* makeIndicatorButton(const QString& caption, QWidget* parent)
{
    auto* button = new Button(caption, parent);
    // setStyle does not take ownership, so the shared style has to outlive the button.
    button->setStyle(sharedStyle<CompactIndicatorStyle>());
    // Radio buttons with the same parent exclude each other by default. All of them are children
    // of the dialog here, so a mark in one group would clear the marks of another.
    button->setAutoExclusive(false);
    return button;
}

QWidget* createControl(const ControlTemplate& c, QDialog& dialog, PaneFactory paneFactory, void* context)
{
    const QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(caption, &dialog);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::CheckBox: return makeIndicatorButton<QCheckBox>(caption, &dialog);
    case ControlKind::RadioButton: return makeIndicatorButton<QRadioButton>(caption, &dialog);
    case ControlKind::GroupBox: return new QGroupBox(caption, &dialog);
    case ControlKind::TextLeft: return makeLabel(caption, Qt::AlignLeft, &dialog);
    case ControlKind::TextRight: return makeLabel(caption, Qt::AlignRight, &dialog);
    case ControlKind::TextCentre: return makeLabel(caption, Qt::AlignHCenter, &dialog);
    case ControlKind::TextWrapped: {
        auto* label = new QLabel(caption, &dialog);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::HorizontalScrollBar: return new CScrollRequestBar(Qt::Horizontal, &dialog);
    case ControlKind::VerticalScrollBar: return new CScrollRequestBar(Qt::Vertical, &dialog);
    case ControlKind::FramedPane: {
        // The factory may decline a pane by returning null; the plain grey frame below then takes
        // its place.
        if (paneFactory) {
            QWidget* pane = paneFactory(c.id, &dialog, context);
            if (pane) {
                // The factory may hand over a widget made elsewhere; it must be a child of the
                // dialog because placeControl sets its geometry in the dialog's coordinates.
                pane->setParent(&dialog);
                return pane;
            }
        }
        auto* frame = new QFrame(&dialog);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette grey = frame->palette();
        // A plain QFrame draws its line in the WindowText colour, so changing that role recolours
        // the frame.
        grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
        frame->setPalette(grey);
        return frame;
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(&dialog);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette black = frame->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(black);
        return frame;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(&dialog);
        label->setPixmap(applicationIcon().pixmap(32, 32));
        return label;
    }
    }
    // Reached only by a kind without a case above. The bare widget spares buildDialog a null
    // check.
    return new QWidget(&dialog);
}

void placeControl(QWidget* widget, const ControlTemplate& c, const DialogUnits& units)
{
    QRect rect = units.toPixels(c.x, c.y, c.width, c.height);
    // A static icon takes the size of its image, as on the classic platform.
    if (c.kind == ControlKind::Icon)
        rect.setSize(QSize(32, 32));
    widget->setGeometry(rect);

    const bool isStatic = c.kind == ControlKind::GroupBox || c.kind == ControlKind::BlackFrame ||
                          c.kind == ControlKind::Icon || c.kind == ControlKind::FramedPane ||
                          c.kind == ControlKind::TextLeft || c.kind == ControlKind::TextRight ||
                          c.kind == ControlKind::TextCentre || c.kind == ControlKind::TextWrapped;
    // This replaces any focus policy a factory gave its pane. Among the other controls, a tab stop
    // takes the focus by Tab or click, the rest by click only.
    if (isStatic)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

QFont dialogFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// Only the stretch differs from the dialog font; the point size must stay the layout's, as
// atFontSize measures zoom against it.
QFont captionFont()
{
    QFont font = dialogFont();
    font.setStretch(QFont::Condensed);
    return font;
}

// Converts the edges and subtracts, so that controls that touch in dialog units also touch in
// pixels. With 6-pixel base width, x = 1 and width = 5 give left 2 and right 9, hence width 7;
// converting the width alone would give 8 and overlap a neighbour starting at x = 6.
QRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    const int left = mulDiv(x, baseWidth, 4);
    const int top = mulDiv(y, baseHeight, 8);
    const int right = mulDiv(x + width, baseWidth, 4);
    const int bottom = mulDiv(y + height, baseHeight, 8);
    return QRect(left, top, right - left, bottom - top);
}

// buildDialog passes the uncondensed font on purpose: units measured from a narrower face would
// shrink the rectangles along with the captions, and the room gained would be lost.
DialogUnits dialogUnitsFor(const QFont& font)
{
    const QFontMetrics metrics(font);
    return DialogUnits { metrics.averageCharWidth(), metrics.height() };
}

BuiltDialog buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate, PaneFactory paneFactory,
                        void* context)
{
    showKeyboardFocus();
    announceRadioButtons();
    BuiltDialog built;
    // The layout's units come from the dialog font; every caption is drawn in the caption face.
    built.units = dialogUnitsFor(dialogFont());
    dialog.setFont(captionFont());
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    // Changing the flags of a visible window hides it, so the dialog is to be built before it is
    // shown. CustomizeWindowHint drops the default buttons, leaving only those listed.
    dialog.setWindowFlags(flags);
    dialog.setFixedSize(built.units.toPixels(0, 0, dialogTemplate.width, dialogTemplate.height).size());

    QList<QWidget*> beneath;
    for (size_t index = 0; index < dialogTemplate.controls.size(); ++index) {
        const ControlTemplate& c = dialogTemplate.controls[index];
        QWidget* widget = createControl(c, dialog, paneFactory, context);
        widget->setProperty("controlId", c.id);
        widget->setProperty("templateIndex", qulonglong(index));
        placeControl(widget, c, built.units);
        // Collected rather than lowered at once, because lower() sends a widget to the very bottom
        // and would reverse their order. For frames A then B, the loop below lowers B, then A,
        // which leaves A lowest, B above it and the other controls on top.
        if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::BlackFrame)
            beneath.append(widget);
        // Insert replaces an earlier entry, so identifiers must be unique within a template for
        // each control to be found.
        if (c.id != NoControlId)
            built.controls.insert(c.id, widget);
    }
    // Later siblings lie on top; frames go to the bottom, last first, to keep their own order.
    for (auto it = beneath.rbegin(); it != beneath.rend(); ++it)
        (*it)->lower();
    return built;
}

void connectCommands(const BuiltDialog& built, QObject* receiver, std::function<void(int32_t)> handler)
{
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        // Push buttons, check boxes and radio buttons pass this cast; labels, scroll bars and
        // panes are skipped.
        auto* button = qobject_cast<QAbstractButton*>(it.value());
        if (!button)
            continue;
        const int32_t id = it.key();
        // Each connection keeps its own copy of the handler and ends when the receiver is
        // destroyed. clicked is not emitted by setChecked, so a window can update its marks
        // without calling its own handler.
        QObject::connect(button, &QAbstractButton::clicked, receiver, [handler, id] { handler(id); });
    }
}

} // namespace kalvitone
