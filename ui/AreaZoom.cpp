/*
 * Scales a dialog always from its unzoomed state, so rounding never builds up over repeated zooms.
 * zoomDialog stores that state as dynamic properties on the dialog and its controls at the first
 * call, which must therefore come while they still have their built geometry. It records the
 * percentage last, and dialogZoom reads it back. nextZoom only picks a step and touches no dialog.
 */
#include "ui/AreaZoom.h"

#include "ui/DialogBuilder.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {

constexpr const char* BaseGeometry = "unzoomedGeometry"; // a control's rectangle at 100 %
constexpr const char* BaseSize = "unzoomedSize";         // the dialog's size at 100 %
constexpr const char* Zoom = "zoomPercent";

int scaled(int pixels, int percent) { return int(std::lround(double(pixels) * percent / 100.0)); }

// The rectangle with each edge scaled: neighbours that shared an edge still share it.
QRect scaledRect(const QRect& rect, int percent)
{
    const int left = scaled(rect.left(), percent);
    const int top = scaled(rect.top(), percent);
    // Uses left + width because QRect::right() is one less. At 125 %, left 1 and width 1 give
    // edges 1 and 3 (2.5 rounds up), so a neighbour starting at 2 also lands on 3.
    const int right = scaled(rect.left() + rect.width(), percent);
    const int bottom = scaled(rect.top() + rect.height(), percent);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

// From 130, up gives 150 and down gives 125; at either end of the range the result stays at the
// limit.
int nextZoom(int percent, int direction)
{
    if (direction > 0) {
        for (int step : ZoomSteps)
            if (step > percent)
                return step;
        return MaximumZoom;
    }
    int previous = MinimumZoom;
    for (int step : ZoomSteps) {
        if (step >= percent)
            return previous;
        previous = step;
    }
    return previous;
}

int dialogZoom(const QDialog& dialog)
{
    const QVariant zoom = dialog.property(Zoom);
    return zoom.isValid() ? zoom.toInt() : 100;
}

void zoomDialog(QDialog& dialog, int percent)
{
    percent = std::clamp(percent, MinimumZoom, MaximumZoom);
    // Stored only once: a base width of 800 zoomed to 150 and then 200 gives 1600, not 2400.
    if (!dialog.property(BaseSize).isValid())
        dialog.setProperty(BaseSize, dialog.size());
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only the template's controls: overlays (the focus ring) place themselves.
        if (!control->property("templateIndex").isValid())
            continue;
        if (!control->property(BaseGeometry).isValid())
            control->setProperty(BaseGeometry, control->geometry());
        control->setGeometry(scaledRect(control->property(BaseGeometry).toRect(), percent));
    }
    // Starts from the caption font each time, as scaling the dialog's current font would compound.
    QFont font = captionFont();
    font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    dialog.setFont(font);
    const QSize base = dialog.property(BaseSize).toSize();
    dialog.setFixedSize(scaled(base.width(), percent), scaled(base.height(), percent));
    dialog.setProperty(Zoom, percent);
}

} // namespace kalvitone
