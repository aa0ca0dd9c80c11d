/*
 * Fills in file dialog requests and carries out the write that ends a save.
 */
#include "ui/FileCommands.h"

#include "files/FileIo.h"
#include "platform/MessageBoxes.h"

namespace kalvitone {

platform::FileDialogRequest fileDialogRequest(QWidget* owner, platform::FileDialogKind kind,
                                              std::string title, std::vector<platform::FileFilter> filters)
{
    // Fields not set here keep the request's defaults, the longest path among them.
    platform::FileDialogRequest request;
    request.kind = kind;
    request.owner = owner;
    request.title = std::move(title);
    request.filters = std::move(filters);
    return request;
}

bool writeOrReport(QWidget* owner, const std::string& path, const std::vector<uint8_t>& bytes)
{
    const FileWriteResult written = writeFileAtomically(path, bytes);
    // The user has been told by the time false is returned, so a caller need not report it again.
    if (!written.ok)
        platform::showErrorMessage(owner, "Could not open the write file!", written.problem);
    return written.ok;
}

} // namespace kalvitone
