#include "platform/MessageBoxes.h"

#include "platform/ErrorWording.h"
#include "platform/Prompter.h"

#include <QMessageBox>

namespace kalvitone::platform {

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request)
{
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(request.text));
    const std::string informative = request.style == MessageStyle::Error
                                        ? errorInformativeText(request.text, request.detail)
                                        : request.detail;
    if (!informative.empty())
        box->setInformativeText(QString::fromStdString(informative));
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
    const MessageAnswer answer = prompter().showMessage(request);
    return request.style == MessageStyle::Error ? MessageAnswer::Ok : answer; // one button
}

void showErrorMessage(QWidget* owner, const std::string& text, const std::string& detail)
{
    showMessage({owner, text, ErrorCaption, MessageStyle::Error, detail});
}

bool askOverwrite(QWidget* owner, const std::string& question)
{
    return showMessage({owner, question, QuestionCaption, MessageStyle::OkCancelQuestion, {}}) ==
           MessageAnswer::Ok;
}

} // namespace kalvitone::platform
