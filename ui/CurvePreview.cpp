#include "ui/CurvePreview.h"

#include "program/RenderSound.h"
#include "ui/ClassicLines.h"

#include <QPainter>

#include <cmath>

namespace kalvitone {

CCurvePreview::CCurvePreview(QWidget* parent) : QWidget(parent) {}

CCurvePreview::~CCurvePreview()
{
    // Stops playback first (the sound service may still be reading the image), then frees it.
    releaseLastImage();
}

QPen CCurvePreview::solidPen(const QColor& colour)
{
    QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

QImage CCurvePreview::renderPicture(qreal ratio)
{
    plotWidth = width() - 3;
    plotHeight = height() - 4;
    if (plotWidth + 1 <= 0 || plotHeight + 2 <= 0)
        return {};
    if (ratio <= 1.0)
        ratio = 1.0;
    const int32_t paneWidth = plotWidth;
    const int32_t paneHeight = plotHeight;
    // The finer grid: a plot that much larger, drawn by the same rules.
    if (ratio != 1.0) {
        plotWidth = int32_t(std::lround((paneWidth + 1) * ratio)) - 1;
        plotHeight = int32_t(std::lround((paneHeight + 2) * ratio)) - 2;
    }
    pictureRatio = ratio;

    QImage picture(plotWidth + 1, plotHeight + 2, QImage::Format_RGB32);
    picture.fill(PaneGround);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (table && table->unipolar == 0) {
        painter.setPen(solidPen(QColor(255, 0, 0)));
        const int centre = plotHeight / 2 + 1;
        ClassicLines lines(painter);
        lines.moveTo(QPoint(1, centre));
        lines.lineTo(QPoint(plotWidth + 1, centre));
    }

    const QColor blue(0, 0, 255);
    painter.setPen(solidPen(blue));
    painter.setBrush(blue);
    drawCurve(painter);
    painter.end();
    plotWidth = paneWidth;
    plotHeight = paneHeight;
    pictureRatio = 1.0;
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void CCurvePreview::drawCurve(QPainter& painter)
{
    if (!table)
        return;
    const QPen previous = painter.pen();
    painter.setPen(solidPen(PaneTrace));

    auto row = [this](int32_t point) { return table->plotY(point, CurvePointCount, plotHeight) + 1; };
    // A periodic curve spreads its 64 points over 64 steps and closes back to its first point;
    // an open one spreads them over 63 steps so its last point lies on the right edge.
    const int32_t steps = table->periodic ? CurvePointCount : CurvePointCount - 1;
    ClassicLines lines(painter);
    lines.moveTo(QPoint(1, row(0)));
    for (int32_t i = 1; i < CurvePointCount; ++i)
        lines.lineTo(QPoint(i * plotWidth / steps + 1, row(i)));
    if (table->periodic)
        lines.lineTo(QPoint(plotWidth, row(0)));

    painter.setPen(previous);
}

void CCurvePreview::paintEvent(QPaintEvent*)
{
    const QImage picture = renderPicture(devicePixelRatioF());
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    if (!picture.isNull())
        painter.drawImage(1, 1, picture);
}

} // namespace kalvitone
