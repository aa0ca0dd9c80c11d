#pragma once
// CCurvePreview: the picture of one curve table, a green line on black with a red centre line
// for a signed table. The main window has three; the curve editor's canvas derives from it.
//
// Constructing a pane builds the engine's level table; destroying one stops playback and
// releases the last wave image (releaseLastImage), so closing any window with a pane silences
// the sound. The picture is built off-screen and shown in one step; pens and images live only
// for one redraw.

#include "model/CurveTable.h"

#include <QWidget>

class QPainter;

namespace kalvitone {

class CCurvePreview : public QWidget {
    Q_OBJECT
public:
    explicit CCurvePreview(QWidget* parent = nullptr);
    ~CCurvePreview() override;

    CurveTable* table = nullptr; // not owned; a pane without a table draws black only
    int32_t plotWidth = 0;       // client width - 3, recomputed at every redraw
    int32_t plotHeight = 0;      // client height - 4, recomputed at every redraw

    // Draws the curve of `table` into the off-screen picture (its origin is the pixel inside
    // the one-pixel frame's corner: the picture is blitted at (1, 1)).
    virtual void drawCurve(QPainter& painter);

    // The whole picture as it would be blitted, plotWidth + 1 by plotHeight + 2 pixels.
    QImage renderPicture();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kalvitone
