#include "ui/DocumentFile.h"

#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "platform/MessageBoxes.h"

namespace kalvitone {

DocumentFileRead readDocumentFile(QWidget* owner, const std::string& path, SoundParameters& set)
{
    const FileReadResult read = readFileStart(path, DocumentSize);
    if (!read.ok) {
        platform::showErrorMessage(owner, "Could not open the read file!", read.problem);
        return DocumentFileRead::Unreadable;
    }
    const DocumentReadResult result = readDocument(read.bytes, set);
    if (!result.ok) {
        platform::showErrorMessage(owner, "Invalid file format!", result.problem);
        return DocumentFileRead::Invalid;
    }
    return DocumentFileRead::Applied;
}

} // namespace kalvitone
