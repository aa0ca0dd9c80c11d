/*
 * Turns the answer of a save dialog into a path that may be written. The path is first inspected
 * exactly as chosen; only when no writable regular file stands there is the name completed and
 * inspected again, so completion can itself lead to an existing file. A new file passes without a
 * question, an existing one needs the user's consent, and a cancel, a refusal or a problem gives
 * an empty optional.
 */
#include "ui/SaveTarget.h"

#include "files/FileIo.h"
#include "platform/MessageBoxes.h"

#include <filesystem>

namespace kalvitone {

std::string completeFileName(const std::string& path, const std::string& extension)
{
    std::string completed = path;
    while (!completed.empty() && completed.back() == ' ')
        completed.pop_back();
    // With ".kvt", "/a.b/laser " becomes "/a.b/laser.kvt": the search for a dot starts after the
    // last slash, at "laser".
    const size_t slash = completed.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (completed.find('.', nameStart) == std::string::npos)
        completed += extension;
    return completed;
}

std::string overwriteQuestion(const std::string& path)
{
    return "Do you wish to write over the file:\n\n" + path + "?";
}

std::optional<std::string> chooseSaveTarget(const platform::FileDialogRequest& request,
                                            const std::string& extension, OverwriteQuestion question)
{
    const std::optional<std::string> chosen = platform::chooseFile(request);
    if (!chosen)
        return std::nullopt;

    std::string path = *chosen;
    WriteTarget target = inspectWriteTarget(path);
    if (!target.ok || target.kind != WriteTargetKind::File) {
        path = completeFileName(path, extension);
        target = inspectWriteTarget(path);
        // The window writes files only: a pipe would hold it until someone read it.
        if (target.ok && target.kind == WriteTargetKind::Stream)
            target = { false, target.kind, "It is not a regular file." };
        if (!target.ok) {
            std::error_code error;
            // The error_code overload reports a failed lookup as false instead of throwing.
            const bool folder = std::filesystem::is_directory(path, error);
            platform::showErrorMessage(request.owner, "Could not open the write file!",
                                       folder ? "It is a folder." : target.problem);
            return std::nullopt;
        }
        if (target.kind == WriteTargetKind::New)
            return path; // a new file (a link to nothing included): no question
    }
    // Reached from both inspections, so the question names the path that will be written,
    // completed or not.
    if (!platform::askOverwrite(request.owner, question(path)))
        return std::nullopt;
    return path;
}

} // namespace kalvitone
