#pragma once
// CLockMark: the mark of a locked control, so that a sighted user sees at a glance what Randomize
// and Mutate will leave alone. It lies over its control, as a sibling above it: an amber band
// along the control's edge and a light amber wash over the rest, which leaves the control
// readable beneath it. A mark with a padlock (a curve pane's, which has room for one) also
// draws a padlock in the control's top right corner, sized to the control, so that it grows
// with the zoom. The sizes are in logical pixels, so the band grows with the scale factor.
//
// The mark follows its control when it moves, is resized, shown or hidden, never takes the
// focus and never takes a mouse event: clicks, the context menu and tooltips reach the control.
//
// Used on the user-interface thread only.

#include <QPointer>
#include <QWidget>

namespace kalvitone {

struct LockMarkGeometry {
    static constexpr int Band = 2; // the amber band along the control's edge
};

class CLockMark final : public QWidget {
    Q_OBJECT
public:
    // Made over `control`, as a child of its parent. REQUIRES: control->parentWidget().
    CLockMark(QWidget* control, bool padlock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPointer<QWidget> control_;
    bool padlock_;
};

} // namespace kalvitone
