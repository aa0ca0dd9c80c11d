/*
 * Paints the toolbar's pictures in code rather than loading them. toolIcon passes draw to
 * iconAtEverySize, which calls it for each size and ratio; draw prepares a transparent pixmap and
 * picks the shape. The shapes use fractions of the side s, so they scale to whatever size is asked
 * for.
 */
#include "ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace kalvitone {

namespace {

// A curved arrow over the top from right to left (Undo); Redo is its mirror image.
void drawArrow(QPainter& painter, qreal s, bool mirrored)
{
    // Together these map x to s - x: the arrow's tip at 0.08 s lands at 0.92 s.
    if (mirrored) {
        painter.translate(s, 0);
        painter.scale(-1, 1);
    }
    painter.setPen(QPen(QColor(0, 0, 128), s / 8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(s * 0.8, s * 0.8);
    arc.cubicTo(s * 0.95, s * 0.35, s * 0.55, s * 0.2, s * 0.3, s * 0.35);
    painter.drawPath(arc);
    QPainterPath head;
    head.moveTo(s * 0.08, s * 0.45);
    head.lineTo(s * 0.42, s * 0.15);
    head.lineTo(s * 0.45, s * 0.6);
    head.closeSubpath();
    painter.fillPath(head, QColor(0, 0, 128));
}

void drawDie(QPainter& painter, qreal s)
{
    // The outline never gets thinner than 1: size 16 gives 1, size 48 gives 3.
    painter.setPen(QPen(Qt::black, std::max(1.0, s / 16)));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76), s * 0.14, s * 0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const qreal r = s * 0.07;
    for (const QPointF spot : { QPointF(0.32, 0.32), QPointF(0.5, 0.5), QPointF(0.68, 0.68),
                                QPointF(0.68, 0.32), QPointF(0.32, 0.68) })
        painter.drawEllipse(QPointF(spot.x() * s, spot.y() * s), r, r);
}

void drawVariation(QPainter& painter, qreal s)
{
    for (const auto& [shift, colour] :
         { std::pair { 0.0, QColor(0, 110, 0) }, std::pair { 0.12, QColor(0, 200, 0) } }) {
        QPainterPath wave;
        for (int i = 0; i <= 32; ++i) {
            const qreal x = s * (0.08 + 0.84 * i / 32.0);
            // One full sine period, rising first because y grows downwards. The darker wave has
            // height 0.3 s; the second, with shift 0.12, has 0.18 s and starts 0.96 radians
            // further on.
            const qreal y = s * (0.5 - (0.3 - shift) * std::sin(i / 32.0 * 2 * M_PI + shift * 8));
            if (i == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        painter.setPen(QPen(colour, std::max(1.0, s / 12)));
        painter.drawPath(wave);
    }
}

QPixmap draw(ToolIcon which, int size, qreal ratio)
{
    // Size 24 at ratio 2 makes 48 pixels a side. With the ratio set before the painter opens, the
    // shapes still draw in 0 to 24.
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ToolIcon::Undo: drawArrow(painter, size, false); break;
    case ToolIcon::Redo: drawArrow(painter, size, true); break;
    case ToolIcon::Randomize: drawDie(painter, size); break;
    case ToolIcon::Mutate: drawVariation(painter, size); break;
    }
    return pixmap;
}

} // namespace

QIcon iconAtEverySize(const std::function<QPixmap(int size, qreal ratio)>& draw)
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48 }) {
        for (qreal ratio : { 1.0, 2.0 })
            icon.addPixmap(draw(size, ratio));
    }
    return icon;
}

QIcon toolIcon(ToolIcon which)
{
    return iconAtEverySize([which](int size, qreal ratio) { return draw(which, size, ratio); });
}

} // namespace kalvitone
