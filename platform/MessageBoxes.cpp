#include "platform/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace kalvitone::platform {

namespace {

MessageBoxScript boxScript;
std::vector<MessageRequest> shown;

} // namespace

void setMessageBoxScript(MessageBoxScript script) { boxScript = std::move(script); }

const std::vector<MessageRequest>& shownMessages() { return shown; }
void clearShownMessages() { shown.clear(); }

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request)
{
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(request.text));
    if (!request.detail.empty())
        box->setInformativeText(QString::fromStdString(request.detail));
    if (request.style == MessageStyle::Error) {
        box->setIcon(QMessageBox::Critical);
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    } else {
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
    }
    return box;
}

MessageAnswer showMessage(const MessageRequest& request)
{
    shown.push_back(request);
    if (boxScript) {
        const MessageAnswer answer = boxScript(request);
        return request.style == MessageStyle::Error ? MessageAnswer::Ok : answer; // one button
    }
    const std::unique_ptr<QMessageBox> box = makeMessageBox(request);
    box->exec();
    const bool ok = box->clickedButton() == box->button(QMessageBox::Ok);
    return ok || request.style == MessageStyle::Error ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void showErrorMessage(QWidget* owner, const std::string& text, const std::string& detail)
{
    showMessage({owner, text, ErrorCaption, MessageStyle::Error, detail});
}

bool askOverwrite(QWidget* owner, const std::string& question)
{
    return showMessage({owner, question, QuestionCaption, MessageStyle::OkCancelQuestion, {}})
           == MessageAnswer::Ok;
}

} // namespace kalvitone::platform
