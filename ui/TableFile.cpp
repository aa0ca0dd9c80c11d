/*
 * Loads a curve from a file, telling the user in a message box why when it fails.
 */
#include "ui/TableFile.h"

#include "files/FileIo.h"
#include "platform/MessageBoxes.h"

#include <optional>

namespace kalvitone {

TableLoad loadTableFile(QWidget* owner, const std::string& path, CurveTable& table)
{
    const FileReadResult read = readFileStart(path, CurveStreamSize);
    if (!read.ok) {
        platform::showErrorMessage(owner, "Could not open the read file!", read.problem);
        return TableLoad::Unreadable;
    }
    ByteReader reader { read.bytes };
    if (!table.readStream(reader)) {
        // readStream only says yes or no, so the same bytes are examined again for the reason;
        // without one the box gets an empty detail.
        const std::optional<std::string> problem = curveStreamProblem(read.bytes, 0);
        platform::showErrorMessage(owner, "Not a valid table format!", problem.value_or(std::string()));
        return TableLoad::Invalid;
    }
    return TableLoad::Applied;
}

} // namespace kalvitone
