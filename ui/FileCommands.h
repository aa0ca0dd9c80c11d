#pragma once
// What the windows' file commands (Export..., Save..., Load..., and the curve editor's Save...
// and Load...) share: the request for their file dialog, and the last step of a save, which
// writes the file or tells the user why it could not.

#include "platform/FileDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace kalvitone {

// The dialog of a file command: `kind`, over `owner`, with `title` and `filters`. Open and save
// dialogs accept the same longest path (the request's default): a deep folder is common on
// Linux, and a refused path would end the command without a word.
platform::FileDialogRequest fileDialogRequest(QWidget* owner, platform::FileDialogKind kind,
                                              std::string title, std::vector<platform::FileFilter> filters);

// Writes `bytes` to `path` atomically (a failed write leaves the old file as it was). A failure
// is shown over `owner` as "Could not open the write file!" with its reason. True when written.
bool writeOrReport(QWidget* owner, const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace kalvitone
