#pragma once
// What the windows ask the user: which file a command reads or writes (a file dialog), and the
// program's message boxes (an error, the overwrite question). The windows ask through
// chooseFile and showMessage (FileDialogs.h, MessageBoxes.h), which put the question to the
// installed Prompter and apply the program's rules to its answer. The program's own prompter
// shows Qt's dialogs (DialogPrompter); window tests install one that answers by script.
//
// Everything is called on the user-interface thread.

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <optional>
#include <string>
#include <vector>

namespace kalvitone::platform {

class Prompter {
public:
    virtual ~Prompter() = default;

    // The path the user chose for `request`, as given; nothing when the dialog was cancelled.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;
    // The button the user answered the box of `request` with.
    virtual MessageAnswer showMessage(const MessageRequest& request) = 0;
    // The choice the user made among `choices` (the buttons' texts, in order) for the question
    // of `request`; nothing when the question was cancelled. A prompter that offers no choices
    // cancels.
    virtual std::optional<size_t> chooseAmong(const MessageRequest& request,
                                              const std::vector<std::string>& choices)
    {
        (void)request;
        (void)choices;
        return std::nullopt;
    }
};

// The prompter the windows use: the program's dialogs (DialogPrompter) unless another is set.
// The pointer is not owned; the object must outlive its use. nullptr restores the dialogs.
void setPrompter(Prompter* prompter);
Prompter& prompter();

} // namespace kalvitone::platform
