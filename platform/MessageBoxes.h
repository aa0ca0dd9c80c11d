#pragma once
// The program's message boxes: an error (caption "Kalvitone Error", error icon, one OK button)
// and the overwrite question (caption "Save File", question icon, OK and Cancel; only OK goes on).
//
// Tests answer boxes by script (setMessageBoxScript) and can see what was shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace kalvitone::platform {

constexpr const char* ErrorCaption = "Kalvitone Error";
constexpr const char* QuestionCaption = "Save File";

enum class MessageStyle { Error, OkCancelQuestion };
enum class MessageAnswer { Ok, Cancel };

struct MessageRequest {
    QWidget* owner = nullptr; // nullptr: no owner window
    std::string text;         // the program's own text, exactly
    std::string caption;
    MessageStyle style = MessageStyle::Error;
    std::string detail;       // optional second paragraph: why it failed
};

MessageAnswer showMessage(const MessageRequest& request);

// Convenience forms.
void showErrorMessage(QWidget* owner, const std::string& text, const std::string& detail = {});
bool askOverwrite(QWidget* owner, const std::string& question); // true only for OK

// While set, showMessage returns the script's answer instead of showing a box.
using MessageBoxScript = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageBoxScript(MessageBoxScript script); // an empty function restores real boxes

// Every request showMessage has been given, scripted or shown, oldest first, so that tests can
// see what the user would have seen.
const std::vector<MessageRequest>& shownMessages();
void clearShownMessages();

// The box showMessage shows, built but not shown: the caption, the text as plain text (a path
// with "<" in it stays as it is), the detail as informative text, and for an error the critical
// icon and one OK button; for the question the question icon, OK (the default) and Cancel
// (also the answer of Escape and of closing the box).
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request);

} // namespace kalvitone::platform
