#pragma once
// CCurvePreview: the picture of one curve table: the curve in green on a black ground, plus a
// red zero line when the table is signed. The main window has three; the curve editor's canvas derives from it.
//
// Destroying a pane stops playback and releases the last wave image (releaseLastImage), so
// closing any window with a pane silences the sound. The picture is built off-screen and shown in one step; pens and images live only
// for one redraw.
//
// Geometry, in pixels of the pane: the pane's one-pixel grey frame lies on its outer edge; the
// picture, plotWidth + 1 by plotHeight + 2 pixels, is shown at (1, 1), exactly inside the frame.
// Lines follow the classic line-drawing rule (ui/ClassicLines): a line includes its start point
// and leaves out its end point, so a chain of lines draws every joint once.
//
// A pane redraws only when Qt asks it to paint (first show, uncovered, or its window updated);
// the pane does not watch its table, so whoever changes the table calls update().

#include "model/CurveTable.h"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QWidget>

class QPainter;

namespace kalvitone {

// The colours of the panes' pictures, which the waveform strip and the category icons share so
// that every picture of a sound looks alike: a green trace on a black ground.
inline const QColor PaneGround(0, 0, 0);
inline const QColor PaneTrace(0, 255, 0);

class CCurvePreview : public QWidget {
    Q_OBJECT
public:
    explicit CCurvePreview(QWidget* parent = nullptr);
    ~CCurvePreview() override;

    CurveTable* table = nullptr; // not owned; a pane without a table draws black only
    int32_t plotWidth = 0;       // client width - 3, recomputed at every redraw
    int32_t plotHeight = 0;      // client height - 4, recomputed at every redraw
    // While drawCurve runs: the picture's pixels per pane pixel; plotWidth and plotHeight are
    // then those of the finer grid. 1 at any other time.
    qreal pictureRatio = 1.0;

    // Draws the curve of `table` into the off-screen picture (its origin is the pixel inside
    // the one-pixel frame's corner: the picture is blitted at (1, 1)). The painter comes with
    // the solid blue pen and brush that a derived canvas draws its handles with.
    virtual void drawCurve(QPainter& painter);

    // Recomputes plotWidth and plotHeight from the pane's size and builds the whole picture as
    // it would be blitted, plotWidth + 1 by plotHeight + 2 pixels (a null image when the pane
    // is too small to hold one). With a `ratio` above 1 (a screen's device pixel ratio) the
    // picture has that many pixels to each of the pane's, rounded, and the curve is drawn on
    // that finer grid, as if the plot were that much larger: lines one device pixel thin, not
    // a picture at 1 scaled up. The image carries the ratio, so it is drawn at the pane's size.
    QImage renderPicture(qreal ratio = 1.0);

    // A solid, one-pixel pen of `colour`.
    static QPen solidPen(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kalvitone
