#pragma once
// File choice for the program's commands: an open-file or save-file dialog with a title, an
// ordered filter list (the first one preselected), no initial folder, no default extension and
// no read-only check box. A cancelled dialog returns nothing and the command ends silently.
//
// The dialog is shown by the installed prompter (Prompter.h): the program's own shows Qt's;
// window tests answer by script, so that no test blocks on a real modal dialog.

#include "output/AudioFormat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace kalvitone::platform {

struct FileFilter {
    std::string label;   // "Kalvitone 1.0 (*.kvt)"
    std::string pattern; // "*.kvt"
};

// Folder: an existing folder is chosen (the request's filters are not used).
enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QWidget* owner = nullptr;
    std::string title;               // "Load Kalvitone 1.0 File"
    std::vector<FileFilter> filters; // in order; the first is preselected
    size_t longestPath = 511;        // a longer chosen path is refused like a failed dialog
    // Where the dialog opens; empty: the folder last used for this kind of file, when a folder
    // memory is installed, else the current folder.
    std::string folder;
    // The file name a save dialog offers in its name field ("laser-42.kvt"); empty: none.
    std::string suggestedName;
};

// Remembers for each kind of file (the pattern of a request's first filter, "*.kvt") the folder
// of the file last chosen, so each kind of dialog opens where the user left it. A cancelled
// dialog changes nothing.
class FolderMemory {
public:
    virtual ~FolderMemory() = default;
    virtual std::string folderFor(const std::string& kind) = 0; // empty: none remembered
    virtual void remember(const std::string& kind, const std::string& folder) = 0;
};

// The memory chooseFile consults; none (nullptr) at start. Not owned; must outlive its use.
void setFolderMemory(FolderMemory* memory);

// The filters of the sound document commands, of the table commands and of the export commands.
std::vector<FileFilter> documentFilters(); // "Kalvitone 1.0 (*.kvt)", "All (*.*)"
std::vector<FileFilter> tableFilters();    // "Table (*.tbl)", then the two above
// The format's own filter, then "All (*.*)": "Wave (*.wav)", "FLAC (*.flac)", "Ogg Vorbis (*.ogg)".
std::vector<FileFilter> audioFilters(AudioFormat format);

// Has the prompter show the dialog; the chosen path, or nothing when cancelled. The save dialog
// asks no overwrite question of its own: the commands ask theirs.
// An empty answer, or one longer than request.longestPath characters, counts as cancelled
// (whichever prompter gave it), as a dialog with a name buffer of that size would fail.
std::optional<std::string> chooseFile(const FileDialogRequest& request);

// The dialog the program's prompter shows, built but not shown: Qt's own (non-native) file
// dialog with the title, the filters (the first selected), any file name accepted (a command
// reports a file it cannot open), no overwrite question, the request's folder (else the
// current one) and suggested name, and the files listed with their size, kind and date in columns wide enough to
// show them in full. A filter's pattern decides what it lists; "*.*" lists every file, also
// those without an extension.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request);

} // namespace kalvitone::platform
