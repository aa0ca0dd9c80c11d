#include "ui/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace kalvitone {

namespace {

// The ring itself: a transparent child of the focused control's parent, laid over the control.
class RingOverlay final : public QWidget {
public:
    RingOverlay()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int band = FocusRingGeometry::Band;
        const QRect outer = rect();
        const QRect edge = outer.adjusted(band, band, -band, -band);
        const QRect inside = edge.adjusted(1, 1, -1, -1);
        // Only the band and its white edge are painted: whatever lies inside stays visible.
        painter.setClipRegion(QRegion(outer) - QRegion(edge));
        painter.fillRect(outer, QColor(0, 70, 170));
        painter.setClipRegion(QRegion(edge) - QRegion(inside));
        painter.fillRect(edge, Qt::white);
    }
};

// Moves the one ring to whichever control takes the focus and keeps it on that control.
class FocusRingController final : public QObject {
public:
    explicit FocusRingController(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange: place(); break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow(QWidget* now)
    {
        if (control_)
            control_->removeEventFilter(this);
        control_ = wantsRing(now) ? now : nullptr;
        if (control_)
            control_->installEventFilter(this);
        place();
    }

    // A control inside a window (not a window itself) that takes the focus.
    static bool wantsRing(const QWidget* widget)
    {
        return widget && !widget->isWindow() && widget->parentWidget() &&
               widget->focusPolicy() != Qt::NoFocus;
    }

    void place()
    {
        if (!control_ || !control_->isVisible()) {
            if (ring_)
                ring_->hide();
            return;
        }
        if (!ring_)
            ring_ = new RingOverlay;
        QWidget* parent = control_->parentWidget();
        if (ring_->parentWidget() != parent)
            ring_->setParent(parent); // a ring whose parent goes is destroyed with it
        const int outset = FocusRingGeometry::Outset;
        ring_->setGeometry(control_->geometry().adjusted(-outset, -outset, outset, outset));
        ring_->raise();
        ring_->show();
        ring_->update();
    }

    QPointer<QWidget> control_;
    QPointer<RingOverlay> ring_;
};

} // namespace

void showKeyboardFocus()
{
    static QPointer<FocusRingController> controller;
    if (!controller)
        controller = new FocusRingController(qApp);
}

} // namespace kalvitone
