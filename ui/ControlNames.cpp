#include "ui/ControlNames.h"

#include "model/ControlNames.h"
#include "resources/DialogTemplate.h"
#include "resources/MainWindowIds.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

namespace kalvitone {

namespace {

QString plainCaption(const char* caption)
{
    QString text = QString::fromUtf8(caption);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String(" >>")))
        text.chop(3);
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

QString mainControlName(int32_t id)
{
    if (const std::string name = controlName(id); !name.empty())
        return QString::fromStdString(name);
    for (const ControlTemplate& control : mainWindowTemplate().controls) {
        if (control.id == id && control.id != NoControlId)
            return plainCaption(control.caption);
    }
    return {};
}

QString paneDescription(int32_t id)
{
    for (const CurvePane& pane : curvePanes()) {
        if (pane.paneId == id)
            return QString::fromUtf8(pane.description.data(), qsizetype(pane.description.size()));
    }
    return {};
}

void nameMainControls(const BuiltDialog& built)
{
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        const QString name = mainControlName(it.key());
        if (!name.isEmpty())
            it.value()->setAccessibleName(name);
        const QString description = paneDescription(it.key());
        if (!description.isEmpty())
            it.value()->setAccessibleDescription(description);
        if (qobject_cast<QScrollBar*>(it.value()) || qobject_cast<QRadioButton*>(it.value()))
            it.value()->setFocusPolicy(Qt::StrongFocus);
    }
}

} // namespace kalvitone
