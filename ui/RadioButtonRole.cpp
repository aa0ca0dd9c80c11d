/*
 * Gives radio buttons an accessible interface with their role, checked state and a press action.
 * Once announceRadioButtons() has installed the factory, Qt asks it for interfaces; it answers
 * null for other objects, which leaves them to Qt's other factories.
 */
#include "ui/RadioButtonRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

namespace kalvitone {

namespace {

class RadioButtonAccessible final : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        // A name set on the widget wins; otherwise the caption serves, without its mnemonic mark:
        // &Loop is read as Loop.
        if (kind == QAccessible::Name && text.isEmpty()) {
            text = button()->text();
            text.remove(QLatin1Char('&'));
        }
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(QAccessibleActionInterface::pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::pressAction()) {
            // Tested again here, since the button may have been disabled after the action names
            // were asked for.
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* radioButtonInterface(const QString&, QObject* object)
{
    // Every radio button, exclusive or not: the toolkit asks once per button, possibly while it
    // is still being set up.
    auto* button = qobject_cast<QRadioButton*>(object);
    return button ? new RadioButtonAccessible(button) : nullptr;
}

} // namespace

void announceRadioButtons()
{
    // Lasts for the whole run, so later calls do nothing.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&radioButtonInterface);
}

} // namespace kalvitone
