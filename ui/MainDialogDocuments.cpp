// CMainDialog: the sound document commands, Save... and Load..., and the reading and writing of
// a document. A load either applies a whole valid document or changes nothing; a save writes
// the file atomically, so a failed write leaves the old file as it was and is reported.

#include "ui/MainDialog.h"

#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "platform/FileDialogs.h"
#include "program/ProgramSound.h"
#include "ui/DocumentFile.h"
#include "ui/FileCommands.h"
#include "ui/SaveTarget.h"

namespace kalvitone {

bool CMainDialog::ReadDocument(std::span<const uint8_t> file, std::string& problem)
{
    const DocumentReadResult result = readDocument(file, soundParameters);
    if (!result.ok)
        problem = result.problem;
    return result.ok;
}

bool CMainDialog::WriteDocument(std::vector<uint8_t>& file)
{
    const std::vector<uint8_t> document = writeDocument(soundParameters);
    file.insert(file.end(), document.begin(), document.end());
    return true;
}

void CMainDialog::OnLoad(int32_t) { chooseAndLoadDocument(); }

void CMainDialog::chooseAndLoadDocument()
{
    if (const std::optional<std::string> path = platform::chooseFile(fileDialogRequest(
            this, platform::FileDialogKind::Open, "Load Kalvitone 1.0 File", platform::documentFilters())))
        loadDocumentFile(*path);
}

bool CMainDialog::loadDocumentFile(const std::string& path)
{
    const DocumentFileRead read = readDocumentFile(this, path, soundParameters);
    if (read == DocumentFileRead::Unreadable)
        return false;
    const bool applied = read == DocumentFileRead::Applied;
    // Whatever the document proved to be, the window shows the set as it now stands.
    InitControls();
    update();
    if (applied)
        emit documentLoaded(QString::fromStdString(path));
    return applied;
}

void CMainDialog::OnSave(int32_t) { chooseAndSaveDocument(); }

bool CMainDialog::chooseAndSaveDocument()
{
    platform::FileDialogRequest request = fileDialogRequest(
        this, platform::FileDialogKind::Save, "Save Kalvitone 1.0 File", platform::documentFilters());
    if (const QString name = commands.suggestedBaseName(); !name.isEmpty())
        request.suggestedName = name.toStdString() + ".kvt";
    const std::optional<std::string> path = chooseSaveTarget(request, ".kvt");
    if (!path)
        return false;

    std::vector<uint8_t> document;
    WriteDocument(document);
    if (!writeOrReport(this, *path, document))
        return false;
    emit documentSaved(QString::fromStdString(*path));
    return true;
}

} // namespace kalvitone
