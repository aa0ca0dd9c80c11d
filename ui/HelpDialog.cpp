/*
 * Runs the help window from a dialog template and a command table. A topic button's identifier is
 * also the key of its text, so one handler serves all the topics and puts the text found into a
 * single label.
 */
#include "ui/HelpDialog.h"

#include "resources/DialogTemplate.h"
#include "resources/HelpTopics.h"
#include "resources/HelpWindowIds.h"
#include "ui/AppIcon.h"

#include <QLabel>

namespace kalvitone {

namespace Id = HelpWindowId;

const CommandTable<CHelpDialog>::Entry CHelpDialog::commandTable[] = {
    { Id::About, &CHelpDialog::OnTopic }, // also Escape and the close box
    { Id::GettingStarted, &CHelpDialog::OnTopic },
    { Id::Tips, &CHelpDialog::OnTopic },
    { Id::UsingWaveTables, &CHelpDialog::OnTopic },
    { Id::Harmonics, &CHelpDialog::OnTopic },
    { Id::UsingWithOtherApps, &CHelpDialog::OnTopic },
    { Id::FrequencyModulation, &CHelpDialog::OnTopic },
    { Id::SpecialEffects, &CHelpDialog::OnTopic },
    { Id::LegalStuff, &CHelpDialog::OnTopic },
    { Id::Exit, &CHelpDialog::OnExit },
};

CHelpDialog::CHelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowIcon(applicationIcon());
    built_ = buildDialog(*this, helpWindowTemplate());
    // The controls must have been built before their commands can be connected.
    connectCommands(built_, this, CommandTable<CHelpDialog> { commandTable });
}

void CHelpDialog::showTopic(const QString& text)
{
    if (auto* label = built_.control<QLabel>(Id::TopicText))
        label->setText(text);
}

void CHelpDialog::reject() { OnTopic(Id::About); }

// Runs at every show, so a dialog shown again starts on About, not on the last topic.
void CHelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showTopic(QString::fromUtf8(helpTopicText(Id::About)));
}

void CHelpDialog::OnTopic(int32_t id) { showTopic(QString::fromUtf8(helpTopicText(id))); }

// Ends the dialog through accept(), because reject() is overridden and closes nothing.
void CHelpDialog::OnExit(int32_t) { accept(); }

} // namespace kalvitone
