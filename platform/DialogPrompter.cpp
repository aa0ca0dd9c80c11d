/*
 * Builds a dialog for each call, blocks in exec until the user has answered, and reads the answer
 * before the dialog is destroyed, so nothing is kept between questions.
 */
#include "platform/DialogPrompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kalvitone::platform {

std::optional<std::string> DialogPrompter::chooseFile(const FileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(request);
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        return dialog->selectedFiles().first().toStdString();
    return std::nullopt;
}

MessageAnswer DialogPrompter::showMessage(const MessageRequest& request)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(request);
    box->exec();
    // A button that is none of the three cases, or no clicked button at all, falls to Cancel.
    switch (box->standardButton(box->clickedButton())) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Save: return MessageAnswer::Save;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    default: return MessageAnswer::Cancel;
    }
}

std::optional<size_t> DialogPrompter::chooseAmong(const MessageRequest& request,
                                                  const std::vector<std::string>& choices)
{
    QMessageBox box(request.owner);
    box.setWindowTitle(QString::fromStdString(request.caption));
    // Qt would otherwise guess the format and could show markup-like characters in the text as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(QMessageBox::Question);
    // Filled in the order of `choices`, so a button's index is its choice's index wherever the
    // style places it on screen.
    std::vector<QPushButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box.addButton(QString::fromStdString(choice), QMessageBox::AcceptRole));
    // Kept out of `buttons`, so Cancel, Escape and closing match nothing below and end in nullopt.
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    if (!buttons.empty())
        box.setDefaultButton(buttons.front());
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return i;
    return std::nullopt;
}

} // namespace kalvitone::platform
