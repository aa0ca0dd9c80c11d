// CMainWindow: the window's size and the area's zoom.

#include "ui/MainWindow.h"

#include "ui/AreaZoom.h"
#include "ui/MainDialog.h"
#include "ui/WindowSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace kalvitone {

void CMainWindow::fillZoom(QMenu& menu)
{
    auto* group = new QActionGroup(this);
    for (int step : ZoomSteps) {
        QAction* entry = menu.addAction(QStringLiteral("%1\u00a0%").arg(step));
        entry->setData(step);
        entry->setCheckable(true);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, step] { setZoom(step); });
        actions_.zoomSteps.append(entry);
    }
}

void CMainWindow::setZoom(int percent)
{
    const int before = dialogZoom(*area_);
    zoomDialog(*area_, percent);
    const int chosen = dialogZoom(*area_);
    settings_.setValue(settings::Zoom, chosen);
    for (QAction* entry : std::as_const(actions_.zoomSteps))
        entry->setChecked(entry->data().toInt() == chosen);
    actions_.zoomIn->setEnabled(chosen < MaximumZoom);
    actions_.zoomOut->setEnabled(chosen > MinimumZoom);
    // A larger area gets the room it needs, as far as the screen allows.
    if (chosen > before && isVisible())
        fitToScreen(true);
}

void CMainWindow::fitToScreen(bool grow)
{
    const QScreen* where = screen();
    if (!where)
        return;
    const QSize available = where->availableGeometry().size();
    // Small enough for any screen the program is meant for (1366 x 768 at 150 %): the menus,
    // the toolbar's row and a part of the area; the rest scrolls.
    setMinimumSize(std::min(480, available.width()), std::min(360, available.height()));
    QSize wanted = size();
    if (grow) {
        // All the window holds: the menus, the toolbar, the area, the strip and the list. and the list.
        QSize all = content_->sizeHint();
        all.rheight() += menuBar()->sizeHint().height();
        if (toolBar_->isVisibleTo(this) || !isVisible())
            all.rheight() += toolBar_->sizeHint().height();
        all.rwidth() = std::max(all.width(), toolBar_->sizeHint().width());
        // The list of the sounds beside the controls, when it is there.
        if (soundDock_ && !soundDock_->isHidden())
            all.rwidth() += soundDock_->sizeHint().width();
        wanted = wanted.expandedTo(all);
    }
    // The frame the window system adds is not known before the window is shown; the available
    // area leaves room for panels already.
    resize(wanted.boundedTo(available));
}

} // namespace kalvitone
