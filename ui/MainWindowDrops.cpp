// CMainWindow: files and texts dropped on the window. One local file at a time: a sound
// document (".kvt", or a JSON document ".json") anywhere on the window, a table file (".tbl") on
// one of the three curve panes; or a sound text (or a link that ends in one) anywhere, read as
// Paste Sound reads one.

#include "ui/MainWindow.h"

#include "exchange/SoundText.h"
#include "program/ProgramSound.h"
#include "ui/MainDialog.h"
#include "ui/SoundCommands.h"
#include "ui/TableFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace kalvitone {

namespace {

// The one local file that `mime` carries; empty unless it carries exactly one, and a local one.
QString singleLocalFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
        return {};
    return mime->urls().first().toLocalFile();
}

// The sound text that `data` carries as plain text (no file); empty when it carries none.
std::string droppedSoundText(const QMimeData* data)
{
    if (!data || data->hasUrls() || !data->hasText())
        return {};
    std::string text = data->text().toStdString();
    return isSoundText(text) ? text : std::string();
}

} // namespace

CMainWindow::DropTarget CMainWindow::dropTarget(const QMimeData* mime, QPoint position) const
{
    const QString path = singleLocalFile(mime);
    if (path.isEmpty())
        return { {}, nullptr, droppedSoundText(mime) };
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("kvt") || suffix == QLatin1String("json"))
        return { path, nullptr, {} };
    if (suffix != QLatin1String("tbl"))
        return {};
    const QWidget* under = childAt(position);
    const struct {
        CCurvePreview* pane;
        CurveTable* table;
    } panes[] = {
        { &area_->wavePreview, &soundParameters.waveTable },
        { &area_->envelopePreview, &soundParameters.envelopeTable },
        { &area_->fmPreview, &soundParameters.fmTable },
    };
    for (const auto& entry : panes) {
        if (under == entry.pane)
            return { path, entry.table, {} };
    }
    return {};
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A table may still reach a pane further on, so any single local file is welcome here.
    if (!singleLocalFile(event->mimeData()).isEmpty() || !droppedSoundText(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (dropTarget(event->mimeData(), event->position().toPoint()).accepted())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    const DropTarget target = dropTarget(event->mimeData(), event->position().toPoint());
    if (!target.accepted()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (!target.soundText.empty())
        commands().openSoundText(target.soundText, QStringLiteral("Drop Sound Text"));
    else if (target.table)
        loadDroppedTable(target.path, *target.table);
    else
        openDocument(target.path);
}

bool CMainWindow::loadDroppedTable(const QString& path, CurveTable& table)
{
    const TableLoad result = loadTableFile(area_, path.toStdString(), table);
    area_->update();
    afterSoundChange(QStringLiteral("Table %1").arg(QFileInfo(path).fileName()));
    return result == TableLoad::Applied;
}

} // namespace kalvitone
