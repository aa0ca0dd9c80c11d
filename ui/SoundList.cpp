/*
 * Keeps the list of made sounds in memory, newest first, and mirrors it in one JSON file. Loading
 * takes over the whole file or none of it, and tries to put a copy of an unreadable one aside. A
 * successful edit changes the entries, writes the complete file anew and then emits changed(), so
 * receivers run after the write was tried. Ids are handed out from a counter and are not stored,
 * so they hold for this object only. With an empty file name the list lives in memory alone.
 */
#include "ui/SoundList.h"

#include "files/FileIo.h"
#include "model/SoundDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace kalvitone {

namespace {

// The kept file: {"kalvitone-sounds": 1, "sounds": [{"name", "starred", "document", "outline"}]},
// newest first; the document is the 1100-byte sound document and the outline two signed bytes
// (low, high, -127..127 for -1..1) a column, both in base64.
const QString FormatKey = QStringLiteral("kalvitone-sounds");
// The reader accepts this number alone. A missing key reads as 0, so JSON of another kind is
// refused too.
constexpr int FormatVersion = 1;
constexpr size_t MaxFileBytes = 64 * 1024 * 1024;

// Two bytes a column, low before high. Clamping comes first so that the product fits a signed
// byte: low -0.5 gives -63.5, rounded away from zero to -64, and high 1.3 is cut to 1 and gives
// 127.
QByteArray outlineBytes(const std::vector<WaveExtent>& outline)
{
    QByteArray bytes;
    for (const WaveExtent& e : outline) {
        bytes.append(char(std::lround(std::clamp(e.low, -1.0f, 1.0f) * 127)));
        bytes.append(char(std::lround(std::clamp(e.high, -1.0f, 1.0f) * 127)));
    }
    return bytes;
}

std::vector<WaveExtent> outlineOf(const QByteArray& bytes)
{
    std::vector<WaveExtent> outline;
    // An odd byte at the end is dropped. The cast to int8_t is needed because plain char is
    // unsigned on some platforms, where -64 would come back as 192.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        outline.push_back({ float(int8_t(bytes[i])) / 127.0f, float(int8_t(bytes[i + 1])) / 127.0f });
    return outline;
}

} // namespace

SoundList::SoundList(QString file, QObject* parent) : QObject(parent), file_(std::move(file)) {}

QString SoundList::defaultFile()
{
    // GenericDataLocation has no application folder in it, so the path adds one.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kalvitone/made-sounds.json");
}

// Returns an empty text when the list was read or there is no file yet, else a message for the
// user. The old entries go in every case.
QString SoundList::load()
{
    entries_.clear();
    if (file_.isEmpty() || !pathExists(file_.toStdString()))
        return {};
    const FileReadResult read = readFileStart(file_.toStdString(), MaxFileBytes);
    QString problem;
    // Filled apart from entries_, so that a fault in a later sound does not leave half a list on
    // show.
    std::vector<SoundListEntry> loaded;
    if (!read.ok) {
        problem = QString::fromStdString(read.problem);
    } else {
        QJsonParseError parse;
        const QJsonDocument json = QJsonDocument::fromJson(
            QByteArray(reinterpret_cast<const char*>(read.bytes.data()), qsizetype(read.bytes.size())),
            &parse);
        // Empty when parsing failed or the top of the file is not an object; the lookups below
        // then find nothing.
        const QJsonObject top = json.object();
        if (parse.error != QJsonParseError::NoError)
            problem = parse.errorString();
        else if (top.value(FormatKey).toInt() != FormatVersion)
            problem = QStringLiteral("not a list of sounds of this version");
        for (const QJsonValue& value : top.value(QStringLiteral("sounds")).toArray()) {
            // Also stops before the first sound when the parse or the version check has failed.
            if (!problem.isEmpty())
                break;
            const QJsonObject sound = value.toObject();
            const QByteArray document =
                QByteArray::fromBase64(sound.value(QStringLiteral("document")).toString().toLatin1());
            SoundListEntry entry;
            entry.set.resetToDefaults(); // the curves' kinds, which the document does not hold
            const DocumentReadResult doc = readDocument(
                std::span(reinterpret_cast<const uint8_t*>(document.data()), size_t(document.size())),
                entry.set);
            // The length is checked besides the reader's verdict, because the list keeps only
            // whole documents. The message counts from one: after two good sounds it says "sound
            // 3".
            if (!doc.ok || document.size() != qsizetype(DocumentSize)) {
                problem = QStringLiteral("sound %1: %2")
                              .arg(loaded.size() + 1)
                              .arg(doc.ok ? QStringLiteral("its document is cut short")
                                          : QString::fromStdString(doc.problem));
                break;
            }
            entry.name = sound.value(QStringLiteral("name")).toString();
            entry.starred = sound.value(QStringLiteral("starred")).toBool();
            entry.outline = outlineOf(
                QByteArray::fromBase64(sound.value(QStringLiteral("outline")).toString().toLatin1()));
            // Ids used up by a load that fails later are not given out again.
            entry.id = nextId_++;
            loaded.push_back(std::move(entry));
        }
    }
    if (problem.isEmpty()) {
        entries_ = std::move(loaded);
        emit changed();
        return {};
    }
    // Set aside, so that the next write keeps what may still be recovered.
    const QString aside = file_ + QStringLiteral(".damaged");
    QString where = QStringLiteral("they were left as they are");
    // Only a successful read has bytes worth copying. The original stays in place until the next
    // save() replaces it.
    if (read.ok && writeFileAtomically(aside.toStdString(), read.bytes).ok)
        where = QStringLiteral("they were set aside as %1").arg(aside);
    emit changed();
    return QStringLiteral("The kept sounds in %1 could not be read (%2); %3.").arg(file_, problem, where);
}

// The pointer leads into entries_, so it holds only until the list is next loaded, added to,
// pruned or shortened.
const SoundListEntry* SoundList::find(uint64_t id) const
{
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

uint64_t SoundList::add(const SoundParameters& set, const QString& name)
{
    SoundListEntry entry;
    entry.id = nextId_++;
    entry.name = name;
    entry.set = set;
    entries_.insert(entries_.begin(), std::move(entry));
    prune();
    save();
    emit changed();
    // prune() removes from position KeptEntries on, so the new entry is still at the front.
    return entries_.front().id;
}

// Gives a sound its outline the first time it is rendered. Only the first entry with an equal set
// counts: if that one has an outline already, nothing is written or announced, so playing a sound
// again does not rewrite the file.
void SoundList::noteRender(const SoundParameters& set, const std::vector<uint8_t>& image)
{
    for (SoundListEntry& entry : entries_) {
        if (entry.set == set) {
            if (!entry.outline.empty())
                return;
            entry.outline = channelOutline(image, 0, OutlineColumns);
            save();
            emit changed();
            return;
        }
    }
}

bool SoundList::rename(uint64_t id, const QString& name)
{
    // find() is const and gives a pointer to const, but the entries belong to this non-const
    // object, so they may be changed.
    auto* entry = const_cast<SoundListEntry*>(find(id));
    if (!entry || name.trimmed().isEmpty())
        return false;
    entry->name = name.trimmed();
    save();
    emit changed();
    return true;
}

bool SoundList::setStarred(uint64_t id, bool starred)
{
    auto* entry = const_cast<SoundListEntry*>(find(id));
    if (!entry)
        return false;
    entry->starred = starred;
    // Taking the star off an entry beyond the newest KeptEntries removes it here, and the result
    // is still true. The entry pointer must not be used after this line.
    prune();
    save();
    emit changed();
    return true;
}

bool SoundList::remove(uint64_t id)
{
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.id == id; });
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    save();
    emit changed();
    return true;
}

// The newest KeptEntries stay, and every starred one beyond them.
void SoundList::prune()
{
    size_t position = 0;
    // The counter is captured by reference and raised before the star is looked at, so starred
    // entries use up places too. If KeptEntries were 3, positions 0 to 2 would stay, a starred
    // entry at 3 would stay and a plain one at 4 would go.
    std::erase_if(entries_,
                  [&position](const SoundListEntry& e) { return position++ >= KeptEntries && !e.starred; });
}

void SoundList::save()
{
    if (file_.isEmpty())
        return;
    QJsonArray sounds;
    for (const SoundListEntry& entry : entries_) {
        const std::vector<uint8_t> document = writeDocument(entry.set);
        QJsonObject sound;
        sound.insert(QStringLiteral("name"), entry.name);
        sound.insert(QStringLiteral("starred"), entry.starred);
        sound.insert(QStringLiteral("document"),
                     QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(document.data()),
                                                    qsizetype(document.size()))
                                             .toBase64()));
        sound.insert(QStringLiteral("outline"), QString::fromLatin1(outlineBytes(entry.outline).toBase64()));
        sounds.append(sound);
    }
    QJsonObject top;
    top.insert(FormatKey, FormatVersion);
    top.insert(QStringLiteral("sounds"), sounds);
    const QByteArray json = QJsonDocument(top).toJson(QJsonDocument::Compact);
    // The folder may not exist before the first write.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    const FileWriteResult written =
        writeFileAtomically(file_.toStdString(), std::vector<uint8_t>(json.begin(), json.end()));
    const QString problem = written.ok ? QString() : QString::fromStdString(written.problem);
    // A lasting problem is reported once, not at every edit. A write that succeeds clears
    // writeProblem_, so the same problem is reported again if it returns. The field is set before
    // the signal, so a receiver that causes another save does not get the same report twice.
    const bool newProblem = !problem.isEmpty() && problem != writeProblem_;
    writeProblem_ = problem;
    if (newProblem)
        emit writeFailed(problem);
}

} // namespace kalvitone
