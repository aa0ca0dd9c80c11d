#pragma once
// What the program remembers between runs, in the user's settings file (QSettings): what the
// window shows (and at which zoom), where it was, the recent documents, the last folder of each kind of file
// dialog, Play on Change, Fresh Noise Each Render, the Mutate spread, the locks against Randomize
// and Mutate and the sound at exit (for Reopen Last Sound).
// Start-up still begins with the default sound.

#include "platform/FileDialogs.h"

#include <QString>
#include <QStringList>

class QSettings;

namespace kalvitone::settings {

inline const QString ShowToolbar = QStringLiteral("view/toolbar");      // bool, true
inline const QString ShowWaveform = QStringLiteral("view/waveform");    // bool, true
inline const QString ShowSounds = QStringLiteral("view/sounds");        // bool, true when the screen has room
inline const QString Geometry = QStringLiteral("window/geometry");      // QByteArray
inline const QString Zoom = QStringLiteral("view/zoom");                // percent of the area, 100
inline const QString RecentFiles = QStringLiteral("documents/recent");  // QStringList, newest first
inline const QString LastSound = QStringLiteral("documents/lastSound"); // the sound document's bytes
inline const QString PlayOnChange = QStringLiteral("sound/playOnChange"); // bool, false
inline const QString FreshNoise = QStringLiteral("sound/freshNoise");     // bool, false
inline const QString MutateSpread = QStringLiteral("sound/mutateSpread"); // percent, DefaultMutateSpread
inline const QString Locks = QStringLiteral("sound/locks");   // QStringList of the locked parts' names, none
inline const QString FolderGroup = QStringLiteral("folders"); // one key per dialog kind

constexpr int RecentFileLimit = 8;
// The Mutate spread, in percent, until the user picks another (and in place of one not offered).
constexpr int DefaultMutateSpread = 10;

// `recent` with `path` moved (or added) to the front and no more than RecentFileLimit entries.
QStringList withRecentFile(QStringList recent, const QString& path);

// The last folder of each kind of file dialog, kept in `settings` under FolderGroup, one key
// per kind ("kvt" for "*.kvt").
class RememberedFolders final : public platform::FolderMemory {
public:
    explicit RememberedFolders(QSettings& settings) : settings_(settings) {}
    std::string folderFor(const std::string& kind) override;
    void remember(const std::string& kind, const std::string& folder) override;

private:
    QSettings& settings_;
};

} // namespace kalvitone::settings
