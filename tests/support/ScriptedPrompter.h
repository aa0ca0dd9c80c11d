#pragma once
// A prompter for window tests: every file dialog gives `chosenPath` and every message box
// `answer`, at once and without a window; each request is recorded, so a test sees what the
// user would have been asked and shown. Installed (setPrompter) for the lifetime of the object;
// the prompter installed before is back afterwards.

#include "platform/Prompter.h"

#include <optional>
#include <string>
#include <vector>

namespace kalvitone::testing {

class ScriptedPrompter : public platform::Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

    std::optional<std::string> chooseFile(const platform::FileDialogRequest& request) override;
    platform::MessageAnswer showMessage(const platform::MessageRequest& request) override;
    std::optional<size_t> chooseAmong(const platform::MessageRequest& request,
                                      const std::vector<std::string>& choices) override;

    // The texts of the message boxes shown, in order.
    std::vector<std::string> messageTexts() const;

    std::optional<std::string> chosenPath; // nothing: cancelled
    platform::MessageAnswer answer = platform::MessageAnswer::Ok;
    std::optional<size_t> choice; // the answer of a choice among buttons; nothing: cancelled
    std::vector<std::vector<std::string>> offeredChoices; // the choices asked for, in order
    std::vector<platform::FileDialogRequest> requests;    // the file dialogs, in order
    std::vector<platform::MessageRequest> messages;       // the message boxes, in order

private:
    platform::Prompter* previous_;
};

} // namespace kalvitone::testing
