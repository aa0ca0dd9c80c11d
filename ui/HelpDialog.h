#pragma once
// CHelpDialog: the help window (template 36). One of nine topics at a time in the text area
// (TopicText), chosen with the buttons down the right. It always opens on About. "About" carries
// the cancel identifier: Escape and the close box bring the About text back without closing
// anything. The window ends only through Exit (the default button, OK).

#include "ui/DialogBuilder.h"

#include <QDialog>

namespace kalvitone {

class CHelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit CHelpDialog(QWidget* parent = nullptr);

    // Sets `text` as the text of the TopicText control.
    virtual void showTopic(const QString& text);

    const BuiltDialog& builtControls() const { return built_; }

public slots:
    void reject() override; // the cancel command: the About topic

protected:
    void showEvent(QShowEvent* event) override;

private:
    static const CommandTable<CHelpDialog>::Entry commandTable[];

    void OnTopic(int32_t id);
    void OnExit(int32_t id);

    BuiltDialog built_;
};

} // namespace kalvitone
