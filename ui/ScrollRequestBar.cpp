#include "ui/ScrollRequestBar.h"

#include "ui/SharedStyle.h"

#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace kalvitone {

namespace {

// The application's style with square arrow buttons and a square thumb on scroll bars. Drawing,
// hit testing and the bar's pixel-to-value mapping all ask subControlRect, so they agree.
class SquareThumbStyle final : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        return visualRect(bar->direction, bar->rect, scrollBarPart(*bar, part));
    }

private:
    // The part's rectangle, all lengths along the bar measured from its start (left or top).
    static QRect scrollBarPart(const QStyleOptionSlider& bar, SubControl part)
    {
        const bool horizontal = bar.orientation == Qt::Horizontal;
        const int length = horizontal ? bar.rect.width() : bar.rect.height();
        const int thickness = horizontal ? bar.rect.height() : bar.rect.width();
        const int arrow = std::min(thickness, length / 2);
        const int trough = length - 2 * arrow;
        const int thumb = std::min(thickness, trough);
        const int thumbStart = arrow + sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                               trough - thumb, bar.upsideDown);
        int start = 0;
        int size = 0;
        switch (part) {
        case SC_ScrollBarSubLine: size = arrow; break;
        case SC_ScrollBarAddLine:
            start = length - arrow;
            size = arrow;
            break;
        case SC_ScrollBarSubPage:
            start = arrow;
            size = thumbStart - arrow;
            break;
        case SC_ScrollBarAddPage:
            start = thumbStart + thumb;
            size = length - arrow - start;
            break;
        case SC_ScrollBarGroove:
            start = arrow;
            size = trough;
            break;
        case SC_ScrollBarSlider:
            start = thumbStart;
            size = thumb;
            break;
        default: return QRect();
        }
        const QRect along = horizontal ? QRect(start, 0, size, thickness) : QRect(0, start, thickness, size);
        return along.translated(bar.rect.topLeft());
    }
};

} // namespace

CScrollRequestBar::CScrollRequestBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setStyle(sharedStyle<SquareThumbStyle>());
    setInvertedControls(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, &CScrollRequestBar::onActionTriggered);
    connect(this, &QAbstractSlider::sliderReleased, this,
            [this] { emit scrollRequested(ScrollCode::ThumbPosition, sliderPosition()); });
}

void CScrollRequestBar::setRangeAndSteps(int minimum, int maximum)
{
    setRange(minimum, maximum);
    setSingleStep(kalvitone::lineStep(minimum, maximum));
    setPageStep(kalvitone::pageStep(minimum, maximum));
}

void CScrollRequestBar::onActionTriggered(int action)
{
    ScrollCode code;
    switch (action) {
    case SliderSingleStepSub: code = ScrollCode::LineLeft; break;
    case SliderSingleStepAdd: code = ScrollCode::LineRight; break;
    case SliderPageStepSub: code = ScrollCode::PageLeft; break;
    case SliderPageStepAdd: code = ScrollCode::PageRight; break;
    case SliderToMinimum: code = ScrollCode::Left; break;
    case SliderToMaximum: code = ScrollCode::Right; break;
    case SliderMove:
        // A drag: the slider position is where the thumb is now.
        emit scrollRequested(ScrollCode::ThumbTrack, sliderPosition());
        return;
    default: return;
    }
    // Qt has already applied its own step to the slider position; take it back so that the
    // bar stays put unless the receiver moves it. Qt sets the value to the slider position
    // once this returns.
    const int track = sliderPosition();
    setSliderPosition(value());
    emit scrollRequested(code, track);
}

void CScrollRequestBar::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    for (int i = 0; i < std::abs(notches); ++i)
        triggerAction(notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
    event->accept();
}

} // namespace kalvitone
