#pragma once
// Choosing the file a command writes (Save..., Export...): the save-file dialog, the extension
// rule, the overwrite question and the test that an existing file may be written over.
//
// The extension rule: when no file of the chosen path can be written over, the trailing spaces
// are removed and, if the file's own name (the part after the last "/") has no ".", the
// command's extension is added. The folders of the path do not count: on Linux many folder
// names contain a dot. So the extension is added to a bare name only if there is no file by
// that bare name; if there is, that very file is the target, replaced once the user agrees.

#include "platform/FileDialogs.h"

#include <optional>
#include <string>

class QWidget;

namespace kalvitone {

// `path` with the trailing spaces removed and `extension` (".kvt") appended when the file's own
// name has no ".".
std::string completeFileName(const std::string& path, const std::string& extension);

// The text of the overwrite question for `path`.
std::string overwriteQuestion(const std::string& path);

// The text of a command's overwrite question for `path`.
using OverwriteQuestion = std::string (*)(const std::string& path);

// Shows the save dialog of `request`, applies the extension rule and asks the overwrite
// question (`question`'s text) where a file would be written over. The path to write, or
// nothing when the user cancelled. What may be written over is the writer's rule
// (inspectWriteTarget): a path that exists but cannot be written over is reported as "Could not
// open the write file!" with the reason ("Permission denied", "Too many levels of symbolic
// links") and gives nothing; a link to nothing is a new file, its target created.
std::optional<std::string> chooseSaveTarget(const platform::FileDialogRequest& request,
                                            const std::string& extension,
                                            OverwriteQuestion question = overwriteQuestion);

} // namespace kalvitone
