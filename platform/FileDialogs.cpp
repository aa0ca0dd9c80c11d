#include "platform/FileDialogs.h"

#include "platform/Prompter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

namespace kalvitone::platform {

namespace {

FolderMemory* folderMemory = nullptr;

const FileFilter allFiles {"All (*.*)", "*.*"};
const FileFilter soundDocuments {"Kalvitone 1.0 (*.kvt)", "*.kvt"};
const FileFilter tables {"Table (*.tbl)", "*.tbl"};
const FileFilter waves {"Wave (*.wav)", "*.wav"};
const FileFilter flacFiles {"FLAC (*.flac)", "*.flac"};
const FileFilter oggVorbisFiles {"Ogg Vorbis (*.ogg)", "*.ogg"};

// Characters, not bytes: the limit is the length of a name buffer.
size_t characterCount(const std::string& utf8)
{
    size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts once.
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

// What a filter lists. "*.*" stands for every file, as users of such lists expect, where a
// plain glob would hide the names without a dot.
QStringList patternsOf(const FileFilter& filter)
{
    if (filter.pattern == "*.*")
        return {QStringLiteral("*")};
    // Several patterns may share one filter: "*.a;*.b" lists files that match either.
    return QString::fromStdString(filter.pattern).split(u';', Qt::SkipEmptyParts);
}

// Qt reads a filter's patterns from its label; the request's own patterns replace them, also
// for the "*.*" case above.
void listWithPatterns(QFileDialog& dialog, const FileFilter& filter)
{
    // The model is a child of the non-native dialog; if none is found, the patterns Qt took from
    // the label stay in force.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters(patternsOf(filter));
}

} // namespace

std::vector<FileFilter> documentFilters() { return {soundDocuments, allFiles}; }
std::vector<FileFilter> tableFilters() { return {tables, soundDocuments, allFiles}; }

std::vector<FileFilter> audioFilters(AudioFormat format)
{
    switch (format) {
    case AudioFormat::Flac: return {flacFiles, allFiles};
    case AudioFormat::OggVorbis: return {oggVorbisFiles, allFiles};
    case AudioFormat::Wave: break;
    }
    return {waves, allFiles};
}

void setFolderMemory(FolderMemory* memory) { folderMemory = memory; }

std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request)
{
    auto dialog = std::make_unique<QFileDialog>(request.owner, QString::fromStdString(request.title));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite); // the commands ask their own question
    dialog->setAcceptMode(request.kind == FileDialogKind::Open ? QFileDialog::AcceptOpen
                                                               : QFileDialog::AcceptSave);
    dialog->setFileMode(request.kind == FileDialogKind::Folder ? QFileDialog::Directory
                                                               : QFileDialog::AnyFile);
    if (request.kind == FileDialogKind::Folder)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!request.folder.empty())
        dialog->setDirectory(QString::fromStdString(request.folder));
    // Sizes and dates in full: every column but the name as wide as what it shows.
    dialog->setViewMode(QFileDialog::Detail);
    if (auto* view = dialog->findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    dialog->resize(dialog->sizeHint().expandedTo(QSize(760, 480)));

    QStringList labels;
    for (const FileFilter& filter : request.filters)
        labels << QString::fromStdString(filter.label);
    dialog->setNameFilters(labels);
    if (!request.filters.empty()) {
        dialog->selectNameFilter(labels.first());
        listWithPatterns(*dialog, request.filters.front());
    }
    if (!request.suggestedName.empty())
        dialog->selectFile(QString::fromStdString(request.suggestedName));

    QFileDialog* shown = dialog.get();
    const std::vector<FileFilter> filters = request.filters;
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown, filters](const QString& label) {
        for (const FileFilter& filter : filters)
            if (QString::fromStdString(filter.label) == label)
                listWithPatterns(*shown, filter);
    });
    return dialog;
}

std::optional<std::string> chooseFile(const FileDialogRequest& request)
{
    FileDialogRequest asked = request;
    // A folder dialog is remembered as its own kind, and opens in the folder chosen last.
    const bool folder = request.kind == FileDialogKind::Folder;
    const std::string kind = folder                    ? std::string("folder")
                             : request.filters.empty() ? std::string()
                                                       : request.filters.front().pattern;
    if (asked.folder.empty() && folderMemory)
        asked.folder = folderMemory->folderFor(kind);
    const std::optional<std::string> chosen = prompter().chooseFile(asked);
    if (chosen && (chosen->empty() || characterCount(*chosen) > request.longestPath))
        return std::nullopt;
    if (chosen && folderMemory)
        folderMemory->remember(
            kind, folder ? *chosen : QFileInfo(QString::fromStdString(*chosen)).absolutePath().toStdString());
    return chosen;
}

} // namespace kalvitone::platform
