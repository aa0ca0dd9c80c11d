#include "ui/CurveEditCanvas.h"

#include "model/CurveEditing.h"
#include "ui/EditorState.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>

namespace kalvitone {

namespace {
constexpr int HandleSize = 8; // pixels; the square reaches 4 left and up of its point, 3 right and down
} // namespace

CCurveEditCanvas::CCurveEditCanvas(QWidget* parent) : CCurvePreview(parent) {}

void CCurveEditCanvas::drawCurve(QPainter& painter)
{
    CCurvePreview::drawCurve(painter);
    if (!table)
        return;
    const int32_t n = editResolution;
    for (int32_t j = 0; j < n; ++j) {
        const int x = handleColumn(*table, j, n, plotWidth) + 1;
        const int y = table->plotY(j, n, plotHeight) + 1;
        painter.fillRect(QRect(x - HandleSize / 2, y - HandleSize / 2, HandleSize, HandleSize),
                         painter.brush());
    }
}

bool CCurveEditCanvas::hitTest(int32_t screenX, int32_t screenY)
{
    if (!table)
        return false;
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    // Strictly inside: the frame's outer pixels do not count.
    if (!(corner.x() < screenX && screenX < corner.x() + width() && corner.y() < screenY &&
          screenY < corner.y() + height()))
        return false;
    // The numbers of the picture on show (the same as the last redraw's, also before the first).
    plotWidth = width() - 3;
    plotHeight = height() - 4;
    const std::optional<int32_t> handle =
        findHandle(*table, editResolution, plotWidth, plotHeight, screenX - corner.x(), screenY - corner.y());
    if (!handle)
        return false;
    hitIndex = *handle;
    const int column = corner.x() + handleHitColumn(*table, hitIndex, editResolution, plotWidth) + 1;
    cursorLine_ = CursorLine { column, corner.y(), corner.y() + height() - 1 };
    return true;
}

void CCurveEditCanvas::dragTo(int32_t y)
{
    if (!table)
        return;
    // The plot's first row lies one pixel inside the canvas, which sits at y() in the editor.
    const int32_t plotTop = geometry().top() + 1;
    const int32_t value = dragValue(*table, plotHeight, y - plotTop);
    dragHandle(*table, hitIndex, editResolution, value);
    update();
}

void CCurveEditCanvas::holdCursorOnLine(QPoint screenPosition)
{
    if (!cursorLine_)
        return;
    const QPoint held(cursorLine_->x, std::clamp(screenPosition.y(), cursorLine_->top, cursorLine_->bottom));
    // Only a cursor off the line is moved, so the move this causes finds it in place.
    if (held != screenPosition)
        QCursor::setPos(held);
}

void CCurveEditCanvas::releaseCursor() { cursorLine_.reset(); }

} // namespace kalvitone
