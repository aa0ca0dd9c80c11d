#include "ui/DocumentFile.h"

#include "exchange/SoundData.h"
#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "platform/MessageBoxes.h"

namespace kalvitone {

DocumentFileRead readDocumentFile(QWidget* owner, const std::string& path, SoundParameters& set)
{
    // One byte more than a text or JSON document may have, so that a longer one is refused
    // rather than read cut; a binary document is its first DocumentSize bytes.
    const FileReadResult read = readFileStart(path, MaxSoundDataSize + 1);
    if (!read.ok) {
        platform::showErrorMessage(owner, "Could not open the read file!", read.problem);
        return DocumentFileRead::Unreadable;
    }
    const DocumentReadResult result = soundDataForm(read.bytes) == SoundDataForm::Document
                                          ? readDocument(read.bytes, set)
                                          : readSoundData(read.bytes, set);
    if (!result.ok) {
        platform::showErrorMessage(owner, "Invalid file format!", result.problem);
        return DocumentFileRead::Invalid;
    }
    return DocumentFileRead::Applied;
}

} // namespace kalvitone
