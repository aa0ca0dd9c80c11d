#pragma once
// The program's message boxes: an error (caption "Kalvitone Error", error icon, one OK button),
// the overwrite question (caption "Save File", question icon, OK and Cancel; only OK goes on)
// and the question before unsaved work is lost (caption "Unsaved Changes", warning icon, Save,
// Discard and Cancel), and a report of what a command did (caption "Kalvitone", information
// icon, one OK button).
//
// The box is shown by the installed prompter (Prompter.h): the program's own shows Qt's; window
// tests answer by script and see what would have been shown.

#include <memory>
#include <string>

class QMessageBox;
class QWidget;

namespace kalvitone::platform {

constexpr const char* ErrorCaption = "Kalvitone Error";
constexpr const char* QuestionCaption = "Save File";
constexpr const char* UnsavedWorkCaption = "Unsaved Changes";
constexpr const char* InformationCaption = "Kalvitone";

enum class MessageStyle { Error, OkCancelQuestion, SaveDiscardCancelQuestion, Information };
enum class MessageAnswer { Ok, Cancel, Save, Discard };

struct MessageRequest {
    QWidget* owner = nullptr; // nullptr: no owner window
    std::string text;         // the program's own text, exactly
    std::string caption;
    MessageStyle style = MessageStyle::Error;
    std::string detail; // optional second paragraph: why it failed
};

// Has the prompter show the box. An error has one button: its answer is always Ok. A question
// answers with one of its own buttons; anything else counts as Cancel.
MessageAnswer showMessage(const MessageRequest& request);

// Convenience forms.
void showErrorMessage(QWidget* owner, const std::string& text, const std::string& detail = {});
bool askOverwrite(QWidget* owner, const std::string& question); // true only for OK
void showInformationMessage(QWidget* owner, const std::string& text);

// The box the program's prompter shows, built but not shown: the caption, the text as plain
// text (a path with "<" in it stays as it is), the detail as informative text, and for an error
// the critical icon and one OK button; for the question the question icon, OK (the default) and
// Cancel (also the answer of Escape and of closing the box); for the unsaved-work question the
// warning icon, Save (the default), Discard and Cancel (Escape, closing the box).
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request);

} // namespace kalvitone::platform
