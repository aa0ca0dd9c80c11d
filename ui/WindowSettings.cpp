/*
 * Keeps the recent file list in order and stores the last dialog folder per file kind in a
 * QSettings object that the caller owns and must keep alive.
 */
#include "ui/WindowSettings.h"

#include <QSettings>

namespace kalvitone::settings {

QStringList withRecentFile(QStringList recent, const QString& path)
{
    // Removing first means a reopened path moves instead of appearing twice; paths match by exact
    // text.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > RecentFileLimit)
        recent.removeLast();
    return recent;
}

namespace {

// "*.kvt" -> "folders/kvt"; any character a settings key may not hold becomes "_".
QString folderKey(const std::string& kind)
{
    QString key = QString::fromStdString(kind);
    // Removes every "*.", so "*.wav;*.aif" becomes "wav_aif".
    key.remove(QStringLiteral("*."));
    for (QChar& c : key) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    }
    return FolderGroup + QLatin1Char('/') + (key.isEmpty() ? QStringLiteral("any") : key);
}

} // namespace

std::string RememberedFolders::folderFor(const std::string& kind)
{
    // A kind not yet remembered yields an empty string.
    return settings_.value(folderKey(kind)).toString().toStdString();
}

void RememberedFolders::remember(const std::string& kind, const std::string& folder)
{
    settings_.setValue(folderKey(kind), QString::fromStdString(folder));
}

} // namespace kalvitone::settings
