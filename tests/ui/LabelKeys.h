#pragma once
// The labels of a dialog whose text names a key (an "&") but that lead nowhere: without a buddy
// a label shows the "&" itself and its key does nothing. The dialog tests expect none.

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace kalvitone::testing {

inline QStringList labelsWithKeysLeadingNowhere(const QWidget& dialog)
{
    QStringList found;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString text = QString(label->text()).remove(QStringLiteral("&&"));
        if (text.contains(QLatin1Char('&')) && !label->buddy())
            found << label->text();
    }
    return found;
}

} // namespace kalvitone::testing
