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
    switch (box->standardButton(box->clickedButton())) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Save: return MessageAnswer::Save;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    default: return MessageAnswer::Cancel;
    }
}

} // namespace kalvitone::platform
