#pragma once
// Scroll-bar input for window tests, as Qt delivers it from the user: a mouse click on an
// arrow, a thumb dragged with the mouse, and a thumb drag as the bar reports it (slider down,
// moves, release).

#include "tests/support/ScrollBarParts.h"

#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace kalvitone::testing {

// Clicks the left or right arrow of `bar` with the mouse.
inline void clickArrow(QScrollBar* bar, bool right)
{
    const QRect arrow = barPart(bar, right ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
}

// Presses the mouse on the middle of the thumb, moves it `dx` pixels in steps of a few pixels
// and releases it there.
inline void dragThumbWithMouse(QScrollBar* bar, int dx)
{
    const QPoint from = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    const int steps = std::max(1, std::abs(dx) / 3);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(bar, from + QPoint(dx * i / steps, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

// Drags the thumb of `bar` through `positions` and lets it go at the last.
inline void dragThumb(QScrollBar* bar, std::initializer_list<int> positions)
{
    bar->setSliderDown(true);
    for (int position : positions)
        bar->setSliderPosition(position);
    bar->setSliderDown(false);
}

// Drags the thumb of `bar` to `position` by way of the point halfway there.
inline void dragThumb(QScrollBar* bar, int position)
{
    dragThumb(bar, {(bar->value() + position) / 2, position});
}

} // namespace kalvitone::testing
