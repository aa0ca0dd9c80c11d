#pragma once
// CCurveEditCanvas: the curve editor's drawing area. A curve preview pane (green curve on black,
// red centre line for a signed table) with a filled 8 by 8 blue square on each of the
// editResolution handles, and the two mouse operations of a drag: the hit test of a press and
// the new row of the dragged handle. The arithmetic lives in model/CurveEditing; the canvas
// converts window and screen pixels to plot pixels.
//
// The canvas ignores the mouse: every button and motion event over it falls through to its
// parent, the editor window, which decides when to call hitTest and dragTo.
//
// The keyboard reaches the same edit: the canvas takes the focus (Tab), Left and Right select
// the previous or next handle (the one a press took last, hitIndex), Up and Down move it by
// 1/32 of the full range, Page Up and Page Down by 1/8, with the stretches refilled as a drag
// does. While the canvas has the focus the selected handle wears a white square around it, and
// its accessible description says which handle it is and where it stands ("Handle 3 of 16:
// 50 %"), so a screen reader follows every step.
//
// plotWidth and plotHeight are those of the picture shown (the pane's size less 3 and 4).

#include "ui/CurvePreview.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace kalvitone {

class CCurveEditCanvas : public CCurvePreview {
    Q_OBJECT
public:
    explicit CCurveEditCanvas(QWidget* parent = nullptr);

    int32_t hitIndex = 0; // the handle found by the last successful hit test

    // The curve, then the handles, each a filled square around its point (column + 1, row + 1).
    void drawCurve(QPainter& painter) override;

    // Whether a press at the screen pixel (screenX, screenY) takes a handle: the pixel must lie
    // strictly inside the canvas, within 6 pixels of a handle in both directions (see
    // findHandle). On success sets hitIndex and the line the cursor is held on while dragging:
    // the handle's column, from the canvas's top to its bottom.
    bool hitTest(int32_t screenX, int32_t screenY);

    // Moves handle hitIndex to the value of row `y` of the editor's client area, refills the
    // stretches to its neighbours and redraws. The row is converted with the canvas's own place
    // in the editor (its top plus the one-pixel frame), so the handle stays under the mouse.
    void dragTo(int32_t y);

    // Puts the mouse cursor back on the held line when the mouse at `screenPosition` has left it,
    // where the platform lets a program move the cursor. Nothing without a held line.
    void holdCursorOnLine(QPoint screenPosition);
    // Frees the cursor from its line.
    void releaseCursor();

    // "Handle N of M: P %" for the selected handle: P is its value in hundredths of the largest
    // magnitude a drag can give (signed on a signed table).
    QString handleDescription() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Keeps hitIndex among the handles shown, refreshes the description and redraws.
    void showSelection();

    struct CursorLine {
        int x;      // screen column
        int top;    // first screen row
        int bottom; // last screen row
    };
    std::optional<CursorLine> cursorLine_;
};

} // namespace kalvitone
