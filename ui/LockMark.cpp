/*
 * Keeps a painted overlay on top of a control that knows nothing of it. The mark filters the
 * control's events and passes geometry and visibility changes to place(), which copies the
 * control's rectangle or hides the mark. Painting then works only from the mark's own size.
 */
#include "ui/LockMark.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cassert>

namespace kalvitone {

namespace {

const QColor bandColour(214, 110, 0);
const QColor washColour(255, 160, 0, 56);
const QColor padlockColour(255, 182, 24);
const QColor padlockEdge(80, 40, 0);

// A padlock whose body is `size` wide, with its top right corner at `corner`.
void drawPadlock(QPainter& painter, QPointF corner, qreal size)
{
    const QRectF body(corner.x() - size, corner.y() + size * 0.45, size, size * 0.7);
    const qreal shackle = size * 0.62;
    const QRectF arc(body.center().x() - shackle / 2, corner.y(), shackle, size * 0.9);
    QPainterPath loop;
    loop.moveTo(arc.left(), body.top());
    loop.lineTo(arc.left(), arc.center().y());
    // Qt's angles run counterclockwise, so -180 from 180 goes over the top from left to right. At
    // size 20 the legs start 9 below the corner and the arc begins at 6.2; arcTo draws the line
    // between.
    loop.arcTo(arc.left(), arc.top(), arc.width(), arc.width(), 180, -180);
    loop.lineTo(arc.right(), body.top());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The wide dark stroke under the narrower amber one leaves an outline, 1.4 on each side at
    // size 20. The body is drawn last and covers the shackle's ends.
    painter.setPen(QPen(padlockEdge, size * 0.28, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(loop);
    painter.setPen(QPen(padlockColour, size * 0.14, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(loop);
    painter.setPen(QPen(padlockEdge, 1.0));
    painter.setBrush(padlockColour);
    painter.drawRoundedRect(body, size * 0.12, size * 0.12);
    painter.setBrush(padlockEdge);
    painter.drawEllipse(body.center(), size * 0.1, size * 0.1);
}

} // namespace

CLockMark::CLockMark(QWidget* control, bool padlock)
    : QWidget(control->parentWidget()), control_(control), padlock_(padlock)
{
    assert(control->parentWidget());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    place();
}

bool CLockMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: place(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CLockMark::place()
{
    // isVisibleTo ignores whether the window itself is shown yet, so a mark made before the first
    // show is already in place. The pointer becomes null when the control is destroyed.
    if (!control_ || !control_->isVisibleTo(parentWidget())) {
        hide();
        return;
    }
    setGeometry(control_->geometry());
    raise();
    show();
    update();
}

void CLockMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int band = LockMarkGeometry::Band;
    const QRect inside = rect().adjusted(band, band, -band, -band);
    painter.fillRect(inside, washColour);
    // The band colour is opaque, so without this clip the fill would cover the whole control.
    painter.setClipRegion(QRegion(rect()) - QRegion(inside));
    painter.fillRect(rect(), bandColour);
    painter.setClipping(false);
    if (padlock_) {
        // A fifth of the shorter side, kept within 9 to 22: a side of 80 gives 16, 30 gives 9 and
        // 300 gives 22.
        const qreal size = std::clamp(std::min(width(), height()) / 5.0, 9.0, 22.0);
        drawPadlock(painter, QPointF(width() - band - 3, band + 2), size);
    }
}

} // namespace kalvitone
