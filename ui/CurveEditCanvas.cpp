#include "ui/CurveEditCanvas.h"

#include "model/CurveEditing.h"
#include "ui/EditorState.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {
constexpr int HandleSize = 8; // pixels; the square reaches 4 left and up of its point, 3 right and down
} // namespace

CCurveEditCanvas::CCurveEditCanvas(QWidget* parent) : CCurvePreview(parent)
{
    setAccessibleName(QStringLiteral("Curve handles"));
}

void CCurveEditCanvas::drawCurve(QPainter& painter)
{
    CCurvePreview::drawCurve(painter);
    if (!table)
        return;
    const int32_t n = editResolution;
    // The handles keep their size on the pane whatever the picture's grid.
    const int size = int(std::lround(HandleSize * pictureRatio));
    const int gap = int(std::lround(2 * pictureRatio));
    for (int32_t j = 0; j < n; ++j) {
        const int x = handleColumn(*table, j, n, plotWidth) + 1;
        const int y = table->plotY(j, n, plotHeight) + 1;
        painter.fillRect(QRect(x - size / 2, y - size / 2, size, size), painter.brush());
    }
    if (hasFocus() && hitIndex >= 0 && hitIndex < n) {
        // The keyboard's handle: a white square one pixel clear of the handle's own.
        const int x = handleColumn(*table, hitIndex, n, plotWidth) + 1;
        const int y = table->plotY(hitIndex, n, plotHeight) + 1;
        const QPen previous = painter.pen();
        const QBrush brush = painter.brush();
        painter.setPen(solidPen(Qt::white));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRect(x - size / 2 - gap, y - size / 2 - gap, size + 2 * gap - 1, size + 2 * gap - 1));
        painter.setPen(previous);
        painter.setBrush(brush);
    }
}

QString CCurveEditCanvas::handleDescription() const
{
    if (!table)
        return {};
    const int32_t n = editResolution;
    const int32_t handle = std::clamp(hitIndex, 0, n - 1);
    const int32_t value = table->values[size_t(table->handlePoint(handle, n))];
    // Hundredths of the drag's largest magnitude, rounded to the nearest, halves away from zero.
    const int64_t scaled = int64_t(value) * 100;
    const int64_t percent = (scaled >= 0 ? scaled + DragLimit / 2 : scaled - DragLimit / 2) / DragLimit;
    const QString sign = table->unipolar == 0 && percent > 0 ? QStringLiteral("+") : QString();
    return QStringLiteral("Handle %1 of %2: %3%4\u00a0%").arg(handle + 1).arg(n).arg(sign).arg(percent);
}

void CCurveEditCanvas::showSelection()
{
    hitIndex = std::clamp(hitIndex, 0, editResolution - 1);
    setAccessibleDescription(handleDescription());
    update();
}

void CCurveEditCanvas::keyPressEvent(QKeyEvent* event)
{
    if (!table) {
        CCurvePreview::keyPressEvent(event);
        return;
    }
    const int32_t n = editResolution;
    hitIndex = std::clamp(hitIndex, 0, n - 1);
    int32_t step = 0;
    switch (event->key()) {
    case Qt::Key_Left: hitIndex = std::max(hitIndex - 1, 0); break;
    case Qt::Key_Right: hitIndex = std::min(hitIndex + 1, n - 1); break;
    case Qt::Key_Up: step = DragLimit / 32; break;
    case Qt::Key_Down: step = -DragLimit / 32; break;
    case Qt::Key_PageUp: step = DragLimit / 8; break;
    case Qt::Key_PageDown: step = -DragLimit / 8; break;
    default: CCurvePreview::keyPressEvent(event); return;
    }
    if (step != 0) {
        // A point read from a file may lie anywhere: the sum is formed at 64-bit width.
        const int64_t lowest = table->unipolar ? 0 : -DragLimit;
        const int64_t current = table->values[size_t(table->handlePoint(hitIndex, n))];
        dragHandle(*table, hitIndex, n, int32_t(std::clamp<int64_t>(current + step, lowest, DragLimit)));
    }
    event->accept();
    showSelection();
}

void CCurveEditCanvas::focusInEvent(QFocusEvent* event)
{
    CCurvePreview::focusInEvent(event);
    showSelection();
}

void CCurveEditCanvas::focusOutEvent(QFocusEvent* event)
{
    CCurvePreview::focusOutEvent(event);
    update();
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
    showSelection();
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
