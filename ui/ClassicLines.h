#pragma once
// Line drawing with the classic rule of the move-to/line-to drawing model: a line covers its
// start pixel and leaves out its end pixel, whatever its direction, so a chain of lines draws
// each joint exactly once and a line to the point just outside a picture stops at its edge.
// Qt's own aliased lines leave out the end with the larger coordinate instead, which differs
// for lines drawn leftwards or upwards.
//
// Pixels are filled in the painter's pen colour, one pixel wide, without antialiasing. A line
// is stepped only where it lies within a few pixels of the painter's device: one that runs far
// outside (a curve with points far beyond full scale) is cut there first, so drawing takes time
// in proportion to the picture, never to the line's length.

#include <QPoint>

class QPainter;

namespace kalvitone {

class ClassicLines {
public:
    explicit ClassicLines(QPainter& painter) : painter_(painter) {}

    void moveTo(QPoint point) { current_ = point; }
    // Draws from the current position to `point` (end left out); `point` becomes current.
    void lineTo(QPoint point);
    QPoint current() const { return current_; }

private:
    QPainter& painter_;
    QPoint current_;
};

} // namespace kalvitone
