#include "ui/ClassicLines.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kalvitone {

namespace {

// How far beyond the picture a line is stepped. A curve read from a file may put its points
// millions of rows outside the plot, and stepping through every one of those rows would keep a
// window from drawing for minutes; a line that leaves this margin is cut at its edge first.
// Pixels there are never visible, so every line that stays within it is drawn exactly as
// before, and a cut line differs from the uncut one by at most one pixel inside the picture.
constexpr double Margin = 4.0;

// Bresenham from `from`, stopping before `to`.
void stepLine(QPainter& painter, const QColor& colour, QPoint from, QPoint to)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        painter.fillRect(x, y, 1, 1, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// The part of the segment a-b inside `area` (Liang-Barsky); false when none of it is.
bool clipToArea(QPointF& a, QPointF& b, const QRectF& area)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double enter = 0.0, leave = 1.0;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x() - area.left(), area.right() - a.x(), a.y() - area.top(),
                          area.bottom() - a.y() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave)
        return false;
    const QPointF start = a;
    a = start + enter * QPointF(dx, dy);
    b = start + leave * QPointF(dx, dy);
    return true;
}

QPoint nearestPixel(QPointF p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }

} // namespace

void ClassicLines::lineTo(QPoint point)
{
    const QColor colour = painter_.pen().color();
    const QPaintDevice* device = painter_.device();
    bool invertible = false;
    const QTransform toLogical = painter_.combinedTransform().inverted(&invertible);
    if (!device || !invertible) {
        stepLine(painter_, colour, current_, point);
        current_ = point;
        return;
    }
    const QRectF area = toLogical.mapRect(QRectF(0, 0, device->width(), device->height()))
                            .adjusted(-Margin, -Margin, Margin, Margin);
    if (area.contains(current_) && area.contains(point)) {
        stepLine(painter_, colour, current_, point);
    } else {
        QPointF from = current_;
        QPointF to = point;
        // A cut end lies in the margin, outside the picture, so that leaving out the end pixel
        // of the cut line shows nothing different.
        if (clipToArea(from, to, area))
            stepLine(painter_, colour, nearestPixel(from), nearestPixel(to));
    }
    current_ = point;
}

} // namespace kalvitone
