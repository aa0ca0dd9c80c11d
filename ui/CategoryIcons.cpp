/*
 * Generates a category's parameter set once and paints it anew for each size and pixel ratio that
 * iconAtEverySize asks for, through a callback to drawIcon.
 */
#include "ui/CategoryIcons.h"

#include "design/Categories.h"
#include "ui/CurvePreview.h"
#include "ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace kalvitone {

namespace {

QPixmap drawIcon(const SoundParameters& sound, int size, qreal ratio)
{
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    // From here the painter counts in logical units from 0 to size: 16 at ratio 2 fills 32 device
    // pixels with the same geometry.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(PaneGround);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = size, height = size;
    const qreal inset = size / 16.0;

    // The envelope: the loudness from start to end, from the bottom up.
    const CurveTable& envelope = sound.envelopeTable;
    QPainterPath shape;
    shape.moveTo(inset, height - inset);
    const size_t points = envelope.values.size();
    for (size_t i = 0; i < points; ++i) {
        const qreal x = inset + (width - 2 * inset) * qreal(i) / qreal(points - 1);
        // With the envelope off the loudness is full throughout, a solid block. At size 16 a value
        // of 16384 gives level 0.5 and y = 15 - 14 * 0.5 = 8.
        const qreal level = sound.envelopeOn ? std::clamp(envelope.values[i] / 32768.0, 0.0, 1.0) : 1.0;
        shape.lineTo(x, height - inset - (height - 2 * inset) * level);
    }
    shape.lineTo(width - inset, height - inset);
    shape.closeSubpath();
    painter.fillPath(shape, QColor(0, 110, 0));

    // One period of the waveform across the middle.
    const CurveTable& wave = sound.waveTable;
    QPainterPath line;
    for (size_t i = 0; i < wave.values.size(); ++i) {
        const qreal x = inset + (width - 2 * inset) * qreal(i) / qreal(wave.values.size() - 1);
        // Zero lies on the middle line and positive values go up: at size 16, 16384 gives y = 8 -
        // 7 * 0.5 = 4.5.
        const qreal y = height / 2 - (height / 2 - inset) * std::clamp(wave.values[i] / 32768.0, -1.0, 1.0);
        if (i == 0)
            line.moveTo(x, y);
        else
            line.lineTo(x, y);
    }
    painter.setPen(QPen(PaneTrace, std::max(1.0, size / 16.0)));
    painter.drawPath(line);
    return pixmap;
}

} // namespace

QIcon categoryIcon(const design::Category& category)
{
    const SoundParameters sound = design::generateSound(category, 0);
    // The set is captured by reference, so the callback may run only until this function returns.
    return iconAtEverySize([&sound](int size, qreal ratio) { return drawIcon(sound, size, ratio); });
}

} // namespace kalvitone
