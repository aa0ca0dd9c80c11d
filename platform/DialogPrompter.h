#pragma once
// The program's prompter: each question is a real modal dialog, Qt's file dialog as
// makeFileDialog builds it and the message box as makeMessageBox builds it.
//
// REQUIRES: a QApplication exists; called on its thread.

#include "platform/Prompter.h"

namespace kalvitone::platform {

class DialogPrompter final : public Prompter {
public:
    // The first selected file of an accepted dialog; nothing when it was cancelled.
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    // Ok for the OK button (also Return on it); Cancel for Cancel, Escape and a closed box.
    MessageAnswer showMessage(const MessageRequest& request) override;
    // A question box with a button for each choice and Cancel (also Escape, a closed box).
    std::optional<size_t> chooseAmong(const MessageRequest& request,
                                      const std::vector<std::string>& choices) override;
};

} // namespace kalvitone::platform
