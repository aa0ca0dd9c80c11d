#include "ui/ClassicLines.h"

#include <QPainter>

#include <cstdlib>

namespace kalvitone {

void ClassicLines::lineTo(QPoint point)
{
    const QColor colour = painter_.pen().color();
    // Bresenham from the current position, stopping before the end point.
    int x = current_.x();
    int y = current_.y();
    const int dx = std::abs(point.x() - x);
    const int dy = -std::abs(point.y() - y);
    const int sx = x < point.x() ? 1 : -1;
    const int sy = y < point.y() ? 1 : -1;
    int error = dx + dy;
    while (x != point.x() || y != point.y()) {
        painter_.fillRect(x, y, 1, 1, colour);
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
    current_ = point;
}

} // namespace kalvitone
