// CMainWindow: files and texts dropped on the window. One local file at a time: a sound
// document (".kvt", or a JSON document ".json") anywhere on the window, a table file (".tbl") on
// one of the three curve panes; or a sound text (or a link that ends in one) anywhere, read as
// Paste Sound reads one.

#include "ui/MainWindow.h"

#include "exchange/SoundText.h"
#include "platform/Prompter.h"
#include "program/ProgramSound.h"
#include "ui/MainDialog.h"
#include "ui/SoundCommands.h"
#include "ui/TableFile.h"
#include "ui/WaveformStrip.h"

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
    if (path.isEmpty()) {
        DropTarget text { {}, nullptr, droppedSoundText(mime), {} };
        if (mime && mime->hasUrls() && mime->urls().size() > 1)
            text.refusal =
                QStringLiteral("Drop one file at a time (%1 were dragged).").arg(mime->urls().size());
        else if (mime && mime->hasUrls())
            text.refusal = QStringLiteral("Only a file on this computer can be dropped.");
        return text;
    }
    const QFileInfo file(path);
    if (file.isDir())
        return { {},
                 nullptr,
                 {},
                 QStringLiteral("%1 is a folder: drop a sound document or a table.").arg(file.fileName()) };
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String("kvt") || suffix == QLatin1String("json"))
        return { path, nullptr, {}, {} };
    if (suffix != QLatin1String("tbl"))
        return {
            {},
            nullptr,
            {},
            QStringLiteral("%1 is no sound document (.kvt, .json) or table (.tbl).").arg(file.fileName())
        };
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
            return { path, entry.table, {}, {} };
    }
    return {
        {}, nullptr, {}, QStringLiteral("Drop a table on a curve pane: Base Waveform, Envelope or FM.")
    };
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A table may still reach a pane further on, so any file is welcome here, and a drop that
    // will be refused is followed, so the window can say why.
    if (event->mimeData()->hasUrls() || !droppedSoundText(event->mimeData()).empty())
        event->acceptProposedAction();
}

// While it is dragged over the window, a drop that would be refused says why in the strip.
void CMainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    const DropTarget target = dropTarget(event->mimeData(), event->position().toPoint());
    strip_->setStatus(target.refusal);
    if (target.accepted())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CMainWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    strip_->setStatus({});
    QMainWindow::dragLeaveEvent(event);
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    const DropTarget target = dropTarget(event->mimeData(), event->position().toPoint());
    strip_->setStatus({});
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

bool CMainWindow::openFile(const QString& path)
{
    if (QFileInfo(path).suffix().toLower() != QLatin1String("tbl"))
        return openDocument(path);
    const std::optional<size_t> curve = platform::prompter().chooseAmong(
        { this,
          QStringLiteral("Which curve does %1 go into?").arg(QFileInfo(path).fileName()).toStdString(),
          "Open Table",
          platform::MessageStyle::OkCancelQuestion,
          {} },
        { "Base Waveform", "Envelope", "FM" });
    if (!curve || *curve > 2)
        return false;
    CurveTable* tables[] = { &soundParameters.waveTable, &soundParameters.envelopeTable,
                             &soundParameters.fmTable };
    return loadDroppedTable(path, *tables[*curve]);
}

bool CMainWindow::loadDroppedTable(const QString& path, CurveTable& table)
{
    const TableLoad result = loadTableFile(area_, path.toStdString(), table);
    area_->update();
    afterSoundChange(QStringLiteral("Table %1").arg(QFileInfo(path).fileName()));
    return result == TableLoad::Applied;
}

} // namespace kalvitone
