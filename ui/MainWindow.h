#pragma once
// CMainWindow: the program's top-level window. It frames the main window's area (CMainDialog,
// unchanged: every control at its place, every command and message as it is) with a menu bar
// and a toolbar above it and the waveform strip below it, and adds what works around the area:
// undo and redo of every change to the sound, Play on Change, recent documents, Reopen Last
// Sound, the View toggles and the settings remembered between runs.
//
// The frame never changes the sound behind the area's back: its menu entries for the area's
// commands click the area's own buttons, and it learns of every change by watching the area's
// controls after their handlers ran (UndoHistory compares the sets). Closing the frame is the
// area's Exit; when the area closes (Exit, Escape, the close box) the frame saves its settings,
// closes and emits finished().
//
// Used on the user-interface thread only.

#include "model/SoundParameters.h"
#include "platform/AudioFormat.h"
#include "ui/PlayOnChange.h"
#include "ui/UndoHistory.h"
#include "ui/WindowSettings.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QMimeData;
class QMenu;
class QSettings;
class QToolBar;

namespace kalvitone {

class CMainDialog;
class CWaveformStrip;

namespace design {
struct Category;
struct StarterEntry;
} // namespace design

// Where the Library menu of windows made from now on finds the starter library; by default the
// data folder beside the program (share/kalvitone), else the one it was installed with.
void setLibraryFolder(const std::filesystem::path& folder);

class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settings` must outlive the window; it is read here. A choice the user makes (the View
    // toggles, Play on Change, the Mutate spread, a recent document, a dialog's folder) is written
    // when it is made; the window's place and the sound when the window closes.
    explicit CMainWindow(QSettings& settings, QWidget* parent = nullptr);
    ~CMainWindow() override;

    CMainDialog& area() { return *area_; }
    CWaveformStrip& strip() { return *strip_; }
    UndoHistory& history() { return history_; }
    PlayOnChange& playOnChange() { return playOnChange_; }
    QToolBar& toolBar() { return *toolBar_; }

    // The menu or toolbar action with `objectName` ("soundPlay", "editUndo", ...); nullptr if none.
    QAction* action(const QString& objectName) const;

    // Opens the sound document at `path` as Load... does once its dialog gave the path (the same
    // checks and messages); one undo step. True when it was applied.
    bool openDocument(const QString& path);

    // Export As: asks for a file and writes the sound in `format` (Wave is Export...).
    void exportAs(platform::AudioFormat format);

    // The document's path (empty before one was loaded or saved) and whether the sound differs
    // from it.
    QString documentPath() const { return documentPath_; }
    bool soundChanged() const;

    // The seeds of the generators, Randomize and Mutate: a random number unless set (tests set
    // it). The seed of the last sound made.
    std::function<uint64_t()> seedSource;
    uint64_t lastSeed() const { return lastSeed_; }
    int mutateSpread() const { return mutateSpread_; }

signals:
    void finished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A sound document dropped anywhere on the window loads as Load does; a table file dropped
    // on a curve pane loads into that curve. Both are one undo step.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildSoundCommands(QMenu* sound);
    void buildLibraryMenu();
    void buildToolBar();
    QAction* addAction(QMenu* menu, const QString& objectName, const QString& text,
                       const QKeySequence& shortcut = {});
    void watchArea();
    void clickCommand(int32_t id);
    void afterCommand(int32_t id);
    void afterScroll(int32_t barId);
    void afterSoundChange(const QString& stepName, int gesture = 0);
    void showLastRender(bool playing);
    void showUndoneSet();
    void noteDocument(const QString& path);
    void refreshDocument();
    void rebuildRecentMenu();
    void reopenLastSound();
    // Opens the help window on the topic of the help window's button `topicButton`, or on the
    // topic of this window (NoControlId).
    void openHelpTopic(int32_t topicButton);
    // The whole sound: one undo step named `stepName`, the controls and panes brought into line,
    // then played as Play plays; `soundName` names a Wave file dragged out of the strip.
    void setWholeSound(const SoundParameters& set, const QString& stepName, const QString& soundName);
    void generate(const design::Category& category);
    void randomizeWholeSound();
    void mutateWholeSound();
    void setMutateSpread(int spread);
    void openLibrarySound(const design::StarterEntry& entry);
    uint64_t nextSeed();
    void saveSettings();
    // What a drop of `data` at `position` (in this window) would do.
    struct DropTarget {
        QString path;                // the dropped file; empty when the drop is refused
        CurveTable* table = nullptr; // a table file over a pane: its curve; else a document
    };
    DropTarget dropTarget(const QMimeData* data, QPoint position) const;
    bool loadDroppedTable(const QString& path, CurveTable& table);

    QSettings& settings_;
    std::unique_ptr<settings::RememberedFolders> folders_; // installed for the file dialogs
    CMainDialog* area_ = nullptr;
    CWaveformStrip* strip_ = nullptr;
    QToolBar* toolBar_ = nullptr;      // the first row: classic generators, Randomize, Mutate
    QToolBar* secondRow_ = nullptr;    // the other generators, Undo, Redo
    QList<QAction*> generatorActions_; // in the order of the categories
    QMenu* recentMenu_ = nullptr;
    UndoHistory history_;
    PlayOnChange playOnChange_;
    QHash<QString, QAction*> actions_;
    QString documentPath_;
    SoundParameters savedSet_; // the set as last loaded or saved (the defaults at start)
    int mutateSpread_ = settings::DefaultMutateSpread; // percent
    uint64_t lastSeed_ = 0;
    bool started_ = false;
    bool closing_ = false;
};

} // namespace kalvitone
