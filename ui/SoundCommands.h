#pragma once
// SoundCommands: the commands that act on the sound as a whole, in one object that every way
// of giving them calls: the main window's buttons (Play >>, Replay, Stop, Copy, Export...), the
// menus, the toolbar, the keys and Play on Change.
//
// - Render commands: play, replay, stop, copy, export as a Wave file or in another format.
// - The sound as text: Copy Sound as Text puts the sound's text (kvt1:...) on the clipboard;
//   Paste Sound, a dropped text and a text on the command line read one back.
// - Whole sounds: a category's generator, Randomize, Mutate by the spread, a starter-library
//   sound, a pasted sound text. Each replaces the whole set, brings the controls into line, announces the change
//   (soundReplaced, so that the window records one undo step) and then plays it as Play does.
//
// The object knows no menu, toolbar or strip: it reports what it did through its signals, and
// whoever frames the controls shows it (the waveform strip, the playback cursor, the undo step).
//
// Used on the user-interface thread only.

#include "output/AudioFormat.h"
#include "output/OutputOptions.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace kalvitone {

struct SoundParameters;

namespace design {
struct Category;
class LockSet;
struct StarterEntry;
} // namespace design

class SoundCommands : public QObject {
    Q_OBJECT
public:
    // The Mutate spreads on offer, in percent, and the one used until the user picks another.
    static constexpr int MutateSpreads[] = { 5, 10, 20, 30, 50, 100 };
    static constexpr int DefaultMutateSpread = 10;

    // `owner` owns the file dialogs and message boxes; `showSet` brings every control and pane
    // into line after the set changed as a whole.
    SoundCommands(QWidget* owner, std::function<void()> showSet);

    void play();
    // Whether the last play reported an error (no sound server, a device that would not open)
    // instead of sounding; false before any.
    bool lastPlayFailed() const { return lastPlayFailed_; }
    void replay();
    void stop();
    void copy();
    // Asks for a file and writes the sound in `format` (Wave is the Export... button's).
    void exportAs(AudioFormat format);

    void generate(const design::Category& category);
    void randomize();
    void mutate();
    // Reads the library's document as Load reads one (its messages too); nothing changes when
    // it cannot be read.
    void openLibrarySound(const design::StarterEntry& entry);
    // Brings back `set`, a sound made before and kept as `name`, as the other whole sounds come.
    void recall(const SoundParameters& set, const QString& name);

    // Puts the sound's text on the clipboard as plain text.
    void copyAsText();
    // Reads a sound text, a link that ends in one, or a JSON sound document from the clipboard.
    void pasteSound();
    // Reads `text` as pasteSound reads the clipboard, as the step `stepName`. A text that is no
    // sound is shown in a message box with the reason ("this text is cut short") and changes
    // nothing; false then.
    bool openSoundText(const std::string& text, const QString& stepName);

    // The seeds of the generators, Randomize and Mutate: a random number from 1 to 999999 (short
    // enough for a file name) unless set (tests set it). The seed of the last sound made.
    std::function<uint64_t()> seedSource;
    uint64_t lastSeed() const { return lastSeed_; }

    // The name (without extension) that Save and the exports offer for the sound: the sound's
    // document's when documentBaseName gives one (the window around sets it), else the name of
    // the last whole sound made here ("laser-42", "random-7", a library sound's file name; a
    // variation keeps the name of its sound); empty before any.
    QString suggestedBaseName() const;
    // The name of the last whole sound made here, without the document's: what the list of
    // sounds calls it ("laser-42"; a variation: "laser-42 mutated 7").
    QString madeName() const { return listName_; }
    std::function<QString()> documentBaseName;

    // The options of an export in a format, titled as its file (the window's export settings);
    // unset: the format alone, so Wave is the sound's own image.
    std::function<OutputOptions(AudioFormat format, const std::string& title)> exportOptions;

    // The parts Randomize and Mutate leave as they are (the window's locks); nothing is kept
    // while unset. Owned by whoever frames the controls; it must outlive its use here.
    const design::LockSet* locks = nullptr;

    // A spread not on offer becomes DefaultMutateSpread.
    void setMutateSpread(int percent);
    int mutateSpread() const { return mutateSpread_; }

signals:
    // A render made the last image: played (Play, Replay's first sound) or only made (Copy,
    // an export).
    void rendered(bool played);
    void replayed();
    // An export wrote its file; `levels` says what its settings reached ("-18.0 LUFS, true
    // peak -1.2 dBTP"), empty when they changed no level.
    void exported(const QString& levels);
    void stopped();
    // The set was replaced as a whole by the command called `stepName`; `soundName` names the
    // new sound ("Laser", a library sound's name; empty for a variation of the sound before).
    void soundReplaced(const QString& stepName, const QString& soundName);

private:
    // `listName`: what madeName() gives afterwards; empty: `baseName`.
    void replaceSound(const SoundParameters& set, const QString& stepName, const QString& soundName,
                      const QString& baseName, const QString& listName = {});
    uint64_t nextSeed();
    const design::LockSet& keptParts() const; // *locks, or an empty set

    QWidget* owner_;
    std::function<void()> showSet_;
    int mutateSpread_ = DefaultMutateSpread;
    uint64_t lastSeed_ = 0;
    bool lastPlayFailed_ = false;
    QString madeName_; // the file name of the last whole sound made, for suggestedBaseName
    QString listName_; // madeName()
};

// A category's name as a title: "powerup" -> "Powerup".
QString categoryTitle(const design::Category& category);

} // namespace kalvitone
