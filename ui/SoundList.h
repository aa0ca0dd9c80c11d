#pragma once
// SoundList: the sounds made or opened in the window, newest first, to compare, keep and export
// together. Each entry holds the whole set, a name (the file's, or the category and seed:
// "laser-42"), a star and a small outline of its wave for the list's picture.
//
// The list is kept in one file (by default made-sounds.json in the user's data folder,
// $XDG_DATA_HOME/kalvitone, beside the sounds folder of the user's own library), written whole through the one route to a file after every change:
// the newest KeptEntries entries and every starred one, so starring is how a sound is kept for
// good. A kept file that cannot be read is set aside beside it (".damaged"), so a later write
// does not destroy what may still be recovered, and the list starts empty.
//
// Plain logic over Qt's core types: no widget, so it is tested without a display.

#include "model/SoundParameters.h"
#include "ui/WaveSummary.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kalvitone {

struct SoundListEntry {
    uint64_t id = 0; // unique in the list for as long as it runs
    QString name;
    bool starred = false;
    SoundParameters set;
    std::vector<WaveExtent> outline; // OutlineColumns stretches of the first channel; empty until drawn
};

class SoundList : public QObject {
    Q_OBJECT
public:
    static constexpr size_t KeptEntries = 200; // and every starred one besides
    static constexpr int OutlineColumns = 48;

    // The list kept in `file`; an empty path keeps it nowhere.
    explicit SoundList(QString file, QObject* parent = nullptr);

    // Where the window keeps it: made-sounds.json in the user's data folder.
    static QString defaultFile();

    // Reads the kept list in place of the entries held. Empty when it was read or there was
    // none; else what went wrong, for the user ("the kept sounds could not be read (...); they
    // were set aside as FILE").
    QString load();

    const std::vector<SoundListEntry>& entries() const { return entries_; }
    const SoundListEntry* find(uint64_t id) const;

    // Adds `set` as the newest entry named `name`; its id. Entries beyond what is kept go.
    uint64_t add(const SoundParameters& set, const QString& name);
    // The newest entry holding `set` without an outline gets the outline of `image` (a Wave
    // image of it).
    void noteRender(const SoundParameters& set, const std::vector<uint8_t>& image);
    // Each false when there is no such entry (or the name is empty).
    bool rename(uint64_t id, const QString& name);
    bool setStarred(uint64_t id, bool starred);
    bool remove(uint64_t id);

    // The reason the last write of the kept file failed; empty after one that succeeded.
    QString writeProblem() const { return writeProblem_; }

signals:
    void changed();
    // The kept file could not be written (the reason); the entries are still held.
    void writeFailed(const QString& problem);

private:
    void prune();
    void save();

    QString file_;
    std::vector<SoundListEntry> entries_;
    uint64_t nextId_ = 1;
    QString writeProblem_;
};

} // namespace kalvitone
