#pragma once
// Where the parts of a scroll bar are (arrows, trough on either side of the thumb, thumb), as the
// bar's own style places them now: for tests that click and drag them with the mouse.

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kalvitone::testing {

inline QRect barPart(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

} // namespace kalvitone::testing
