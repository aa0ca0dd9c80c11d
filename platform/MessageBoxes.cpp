/*
 * Turns a MessageRequest into a Qt message box and, separately, has the installed prompter answer
 * one. The convenience functions fill in a request and pass it to showMessage, which narrows the
 * prompter's answer to the buttons its style offers. makeMessageBox only sets a box up and hands
 * it over unshown; showMessage does not call it directly. Both branch on the style, so a new style
 * needs a case in each.
 */
#include "platform/MessageBoxes.h"

#include "platform/ErrorWording.h"
#include "platform/Prompter.h"

#include <QMessageBox>

namespace kalvitone::platform {

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request)
{
    // The owner becomes the Qt parent and would delete the box along with itself, so the box must
    // be gone before its owner is destroyed.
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
    } else if (request.style == MessageStyle::Information) {
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    } else if (request.style == MessageStyle::OkCancelQuestion) {
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        // A style without a branch of its own above would land here as well.
        box->setIcon(QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Save);
        box->setEscapeButton(QMessageBox::Cancel);
    }
    return box;
}

MessageAnswer showMessage(const MessageRequest& request)
{
    const MessageAnswer answer = prompter().showMessage(request);
    switch (request.style) {
    case MessageStyle::Error:
    case MessageStyle::Information: return MessageAnswer::Ok; // one button
    // A stray Save or Discard becomes Cancel here, so it cannot pass for consent.
    case MessageStyle::OkCancelQuestion: return answer == MessageAnswer::Ok ? answer : MessageAnswer::Cancel;
    case MessageStyle::SaveDiscardCancelQuestion:
        return answer == MessageAnswer::Save || answer == MessageAnswer::Discard ? answer
                                                                                 : MessageAnswer::Cancel;
    }
    // Reached only if the style holds none of the enumerators' values.
    return MessageAnswer::Cancel;
}

void showErrorMessage(QWidget* owner, const std::string& text, const std::string& detail)
{
    // Filled by position: text and caption are both strings, so swapping them would still compile.
    showMessage({owner, text, ErrorCaption, MessageStyle::Error, detail});
}

void showInformationMessage(QWidget* owner, const std::string& text)
{
    showMessage({owner, text, InformationCaption, MessageStyle::Information, {}});
}

bool askOverwrite(QWidget* owner, const std::string& question)
{
    return showMessage({owner, question, QuestionCaption, MessageStyle::OkCancelQuestion, {}}) ==
           MessageAnswer::Ok;
}

} // namespace kalvitone::platform
