#pragma once
// CScrollRequestBar: a scroll bar that never moves by itself. Each user request (arrow, page
// area, thumb drag, keyboard, wheel) is reported as a ScrollCode with the thumb's position, and
// the receiver decides where the bar goes (setValue) while the request is being handled. This
// is how the program's own step rules (scrolledPosition, model/ControlTable) replace Qt's,
// which would cut a step short at the end of the range.
//
// Left and Right keys move left and right (Qt 6.4 reverses them on horizontal bars by default);
// the wheel gives one line step per notch; the context menu, whose entries would move the bar
// behind the receiver's back, is switched off.
//
// The bar has the classic proportions whatever its range: arrow buttons and thumb are square,
// each as long as the bar is thick (or half the bar, on a bar shorter than two arrows). Qt's
// styles size the thumb from the page step instead, which on the program's short bars fills the
// whole trough or leaves a pixel of travel for a wide range; a square thumb leaves trough on
// both sides to click and moves over the whole trough, so a drag follows the mouse.

#include "model/ControlTable.h"

#include <QScrollBar>

#include <cstdint>

namespace kalvitone {

class CScrollRequestBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CScrollRequestBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Sets the range and Qt's step sizes (its own steps are taken back: the steps are the
    // receiver's).
    void setRangeAndSteps(int minimum, int maximum);

signals:
    // Emitted while the request is handled; the bar's value() is still the old position.
    void scrollRequested(kalvitone::ScrollCode code, int track);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void onActionTriggered(int action);
};

} // namespace kalvitone
