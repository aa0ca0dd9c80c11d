#include "ui/HelpDialog.h"

#include "resources/DialogTemplate.h"
#include "resources/HelpTopics.h"
#include "ui/AppIcon.h"

#include <QLabel>

namespace kalvitone {

namespace {
constexpr int32_t TopicText = 1070;
constexpr int32_t ExitButton = 1;
} // namespace

const CHelpDialog::CommandEntry CHelpDialog::commandTable[] = {
    { AboutTopicButton, &CHelpDialog::OnTopic }, // "About", also Escape and the close box
    { 11, &CHelpDialog::OnTopic },               // "Getting Started"
    { 8, &CHelpDialog::OnTopic },                // "Tips"
    { 13, &CHelpDialog::OnTopic },               // "Using Wave Tables"
    { 18, &CHelpDialog::OnTopic },               // "Harmonics"
    { 20, &CHelpDialog::OnTopic },               // "Using With Other Apps"
    { 22, &CHelpDialog::OnTopic },               // "Frequency Modulation (FM)"
    { 24, &CHelpDialog::OnTopic },               // "Special Effects"
    { 26, &CHelpDialog::OnTopic },               // "Legal Stuff"
    { ExitButton, &CHelpDialog::OnExit },        // "Exit"
};

CHelpDialog::CHelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowIcon(applicationIcon());
    built_ = buildDialog(*this, helpWindowTemplate());
    connectCommands(built_, this, [this](int32_t id) { dispatchCommand(id); });
}

void CHelpDialog::showTopic(const QString& text)
{
    if (auto* label = built_.control<QLabel>(TopicText))
        label->setText(text);
}

void CHelpDialog::reject() { dispatchCommand(AboutTopicButton); }

void CHelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showTopic(QString::fromUtf8(helpTopicText(AboutTopicButton)));
}

void CHelpDialog::dispatchCommand(int32_t id)
{
    for (const CommandEntry& entry : commandTable) {
        if (entry.id == id) {
            (this->*entry.handler)(id);
            return;
        }
    }
}

void CHelpDialog::OnTopic(int32_t id) { showTopic(QString::fromUtf8(helpTopicText(id))); }

void CHelpDialog::OnExit(int32_t) { accept(); }

} // namespace kalvitone
