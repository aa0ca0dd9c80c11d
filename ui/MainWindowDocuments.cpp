// CMainWindow: the document the sound was last loaded from or saved to, the recent documents,
// the sound kept at exit (Reopen Last Sound) and the rest of what the window remembers.

#include "ui/MainWindow.h"

#include "model/SoundDocument.h"
#include "platform/MessageBoxes.h"
#include "program/ProgramSound.h"
#include "resources/MainWindowIds.h"
#include "ui/FileCommands.h"
#include "ui/MainDialog.h"
#include "ui/WaveformStrip.h"
#include "ui/WindowSettings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <span>

namespace kalvitone {

// Moves the edited sound between disk, soundParameters and the window's stored settings. Opening
// and Save As are left to the dialog area_; a plain save writes to documentPath_ and then runs
// noteDocument, which takes the current parameters as the saved state, updates the recent list and
// refreshes the strip. The recent paths live in settings_, and the menu is rebuilt from them after
// a change. saveSettings stores the whole sound as bytes, and reopenLastSound checks and reads
// them back.
bool CMainWindow::openDocument(const QString& path) { return area_->loadDocumentFile(path.toStdString()); }

bool CMainWindow::saveDocument()
{
    if (documentPath_.isEmpty())
        return saveDocumentAs();
    // Returning here skips noteDocument, so after a failed write the saved state and the recent
    // list stay as they were.
    if (!writeOrReport(this, documentPath_.toStdString(), writeDocument(soundParameters)))
        return false;
    noteDocument(documentPath_);
    return true;
}

bool CMainWindow::saveDocumentAs() { return area_->chooseAndSaveDocument(); }

bool CMainWindow::mayDiscardSound()
{
    // Once exitAgreed_ is true, a second call during the same close does not ask again.
    if (exitAgreed_ || !soundChanged())
        return true;
    const QString question = documentPath_.isEmpty()
                                 ? QStringLiteral("Save this sound before closing?")
                                 : QStringLiteral("Save the changes to %1 before closing?")
                                       .arg(QFileInfo(documentPath_).fileName());
    const platform::MessageAnswer answer =
        platform::showMessage({ this, question.toStdString(), platform::UnsavedWorkCaption,
                                platform::MessageStyle::SaveDiscardCancelQuestion,
                                "Your changes are lost if you close without saving them." });
    // Choosing Save agrees to the exit only if saveDocument succeeds; a save that returns false
    // keeps the window open, as Cancel does.
    exitAgreed_ = answer == platform::MessageAnswer::Discard ||
                  (answer == platform::MessageAnswer::Save && saveDocument());
    return exitAgreed_;
}

void CMainWindow::noteDocument(const QString& path)
{
    // The path and the saved state must be set before refreshDocument, which shows the one and
    // asks soundChanged().
    documentPath_ = path;
    savedSet_ = soundParameters;
    strip_->setSoundName({});
    settings_.setValue(settings::RecentFiles,
                       settings::withRecentFile(settings_.value(settings::RecentFiles).toStringList(), path));
    fillRecentMenu(*recentMenu_);
    refreshDocument();
}

void CMainWindow::refreshDocument()
{
    strip_->setDocument(documentPath_.isEmpty() ? QString() : QFileInfo(documentPath_).fileName(),
                        soundChanged());
    // setChecked does not emit triggered, the signal the menu entry is connected to, so showing
    // the state here does not call setLoop.
    actions_.loop->setChecked(soundParameters.loopOn != 0);
    stripRefresh_->noteChange();
}

void CMainWindow::fillRecentMenu(QMenu& menu)
{
    // Kept so that later refills reach the same menu; noteDocument dereferences it, so the menus
    // must be built before a document is noted.
    recentMenu_ = &menu;
    menu.clear();
    const QStringList recent = settings_.value(settings::RecentFiles).toStringList();
    for (const QString& path : recent) {
        QAction* entry = menu.addAction(QFileInfo(path).fileName());
        entry->setToolTip(path);
        entry->setData(path);
        // The path is captured by value because `recent` ends with this method while the entry
        // lives on.
        connect(entry, &QAction::triggered, this, [this, path] { openRecentDocument(path); });
    }
    menu.setEnabled(!recent.isEmpty());
    if (actions_.reopenLast)
        actions_.reopenLast->setEnabled(settings_.contains(settings::LastSound));
}

void CMainWindow::openRecentDocument(const QString& path)
{
    if (QFileInfo::exists(path)) {
        openDocument(path);
        return;
    }
    const std::string question =
        QStringLiteral("The sound %1 is no longer there.\n\nRemove it from Open Recent?")
            .arg(path)
            .toStdString();
    if (platform::showMessage(
            { this, question, "Open Recent", platform::MessageStyle::OkCancelQuestion, {} }) !=
        platform::MessageAnswer::Ok)
        return;
    // The list is read again and only this path is taken out, so the other entries keep their
    // order.
    QStringList recent = settings_.value(settings::RecentFiles).toStringList();
    recent.removeAll(path);
    settings_.setValue(settings::RecentFiles, recent);
    fillRecentMenu(*recentMenu_);
}

void CMainWindow::reopenLastSound()
{
    const QByteArray stored = settings_.value(settings::LastSound).toByteArray();
    std::string problem;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(stored.constData()),
                                         size_t(stored.size()));
    // With nothing stored the array is empty and is reported as 0 bytes; a wrong size also keeps
    // ReadDocument from being called at all.
    if (stored.size() != qsizetype(DocumentSize)) {
        problem = "the stored sound has " + std::to_string(stored.size()) + " bytes, not " +
                  std::to_string(DocumentSize);
    }
    if (!problem.empty() || !area_->ReadDocument(bytes, problem)) {
        platform::showErrorMessage(this, "Could not reopen the last sound!", problem);
        return;
    }
    area_->InitControls();
    area_->update();
    afterSoundChange(QStringLiteral("Reopen last sound"));
}

void CMainWindow::saveSettings()
{
    settings_.setValue(settings::Geometry, saveGeometry());
    const std::vector<uint8_t> document = writeDocument(soundParameters);
    // QByteArray copies the bytes, so the setting does not depend on the local vector.
    settings_.setValue(settings::LastSound, QByteArray(reinterpret_cast<const char*>(document.data()),
                                                       qsizetype(document.size())));
    settings_.sync();
}

} // namespace kalvitone
