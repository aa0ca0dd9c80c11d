#pragma once
// CMainWindow: the program's top-level window. It frames the main window's area (CMainDialog,
// unchanged: every control at its place, every command and message as it is) with a menu bar
// and a toolbar above it and the waveform strip below it, and adds what works around the area:
// undo and redo of every change to the sound, Play on Change, the locks against Randomize and
// Mutate (ui/ControlLocks), recent documents, Reopen Last Sound, the View toggles and the
// settings remembered between runs.
//
// How it is put together:
// - Commands. The commands on the sound as a whole live in one object, the area's
//   SoundCommands; the area's buttons, the menus, the toolbar and Play on Change all call it, and
//   the window shows what it reports (the strip, the cursor, an undo step). The area's other
//   commands (Load..., Save..., Help) are called through the area's own functions.
// - Menus. Every menu entry is one row of one table (menuTable, MainWindowMenus.cpp): its menu,
//   text, keys, where the window keeps its action (WindowActions) and what it runs. Entries that
//   are only known at run time (the generators, the recent documents, the library) are rows
//   that fill their part of a menu.
// - Changes. The window learns of every change by watching the area's controls after their
//   handlers ran and the command object's signals; UndoHistory compares the sets.
// - Size. The window can be resized: the strip and the toolbar take the width, and the area
//   and the strip scroll when the window is smaller than they are. View > Zoom scales the area
//   as a whole (ui/AreaZoom). The window starts no larger than the screen's available area.
// - Closing. Exit, Escape, Ctrl+Q and the close box first ask Save / Discard / Cancel when the
//   sound differs from the one last saved or loaded; then the frame saves its settings, closes
//   the area and emits finished().
//
// The parts, by file: MainWindow.cpp (construction, changes, undo, closing, settings),
// MainWindowMenus.cpp (the menu table, the toolbar, help), MainWindowDocuments.cpp (the
// document, recent documents, the last sound), MainWindowSounds.cpp (the library menu),
// MainWindowDrops.cpp (dropped files), MainWindowSoundList.cpp (the list of the sounds made),
// MainWindowView.cpp (size, zoom).
//
// Used on the user-interface thread only.

#include "model/CurveTable.h"
#include "ui/ExportSettings.h"
#include "ui/PlayOnChange.h"
#include "ui/StripRefresh.h"
#include "ui/UndoHistory.h"
#include "ui/VariationChoices.h"
#include "ui/WindowSettings.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QAction;
class QDockWidget;
class QMenu;
class QMimeData;
class QSettings;
class QToolBar;

namespace kalvitone {

class CMainDialog;
class ControlLocks;
class CSoundListPanel;
class CWaveformStrip;
class SoundList;
class SoundCommands;

// Where the Library menu of windows made from now on finds the starter library; by default the
// data folder beside the program (share/kalvitone), else the one it was installed with.
void setLibraryFolder(const std::filesystem::path& folder);

// The window's actions that anything refers to after the menus are built: the toolbar, the
// settings, tests. Each is made by one row of the menu table; none is ever null once the window
// is constructed.
struct WindowActions {
    // File
    QAction* load = nullptr;
    QAction* save = nullptr; // in place once the sound has a document, else as Save As...
    QAction* saveAs = nullptr;
    QAction* exportFile = nullptr; // Export...: a Wave file
    QAction* exportWave = nullptr; // Export As > Wave..., FLAC..., Ogg Vorbis...
    QAction* exportFlac = nullptr;
    QAction* exportOgg = nullptr;
    QAction* exportSettings = nullptr; // Export Settings...
    QAction* reopenLast = nullptr;
    QAction* exit = nullptr;
    // Edit
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* copy = nullptr;
    QAction* copyText = nullptr; // Copy Sound as Text
    QAction* pasteSound = nullptr;
    // Sound
    QAction* play = nullptr;
    QAction* replay = nullptr;
    QAction* stop = nullptr;
    QAction* loop = nullptr;
    QAction* playOnChange = nullptr;
    QAction* freshNoise = nullptr;    // Fresh Noise Each Render
    QAction* seamlessLoops = nullptr; // Seamless Loops: Play with Loop and the exports of looping sounds
    QList<QAction*> generators;       // in the order of the categories
    QAction* randomize = nullptr;
    QAction* mutate = nullptr;
    QList<QAction*> mutateSpreads;     // in the order of SoundCommands::MutateSpreads
    QAction* unlockAll = nullptr;      // every lock against Randomize and Mutate; disabled without one
    QAction* makeVariations = nullptr; // Make Variations...
    // View
    QAction* showToolbar = nullptr;
    QAction* showWaveform = nullptr;
    QAction* showSounds = nullptr; // the list of the sounds made
    QAction* zoomIn = nullptr;     // View > Zoom: the next step up (Ctrl++)
    QAction* zoomOut = nullptr;    // the next step down (Ctrl+-)
    QList<QAction*> zoomSteps;     // 100 % ... 200 %, in the order of ZoomSteps
    // Help
    QAction* help = nullptr;
    QAction* helpTheWindow = nullptr;
    QAction* about = nullptr;
};

class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settings` must outlive the window; it is read here. A choice the user makes (the View
    // toggles, Play on Change, the Mutate spread, a recent document, a dialog's folder) is written
    // when it is made; the window's place and the sound when the window closes.
    explicit CMainWindow(QSettings& settings, QWidget* parent = nullptr);
    ~CMainWindow() override;

    CMainDialog& area() { return *area_; }
    SoundCommands& commands();
    CWaveformStrip& strip() { return *strip_; }
    UndoHistory& history() { return history_; }
    PlayOnChange& playOnChange() { return playOnChange_; }
    ControlLocks& locks() { return *locks_; }
    SoundList& soundList();
    CSoundListPanel& soundPanel();
    QToolBar& toolBar() { return *toolBar_; }
    const WindowActions& actions() const { return actions_; }

    // Opens the sound document at `path` as Load... does once its dialog gave the path (the same
    // checks and messages); one undo step. True when it was applied.
    bool openDocument(const QString& path);
    // Opens the file at `path`: a table file (".tbl") asks which curve it goes into (Base
    // Waveform, Envelope, FM) and loads there as a drop on that pane does; anything else as
    // openDocument. True when it was applied.
    bool openFile(const QString& path);

    // The document's path (empty before one was loaded or saved) and whether the sound differs
    // from it.
    QString documentPath() const { return documentPath_; }
    bool soundChanged() const;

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
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    // One row of the menus (MainWindowMenus.cpp).
    struct MenuEntry {
        const char* menu;              // its menu's path, "&File" or "&File/Export &As"
        const char* text;              // nullptr: a separator, or entries made by `fill`
        const char* keys;              // the shortcuts, in QKeySequence's portable text ("Ctrl+O; Ctrl+Y")
        QAction* WindowActions::*held; // where the action is kept, or nullptr
        void (*run)(CMainWindow& window, bool checked); // what the entry does; null for a filler
        void (*fill)(CMainWindow& window, QMenu& menu); // adds entries made at run time
        bool checkable = false;
    };
    static const MenuEntry menuTable[];

    // Building (MainWindowMenus.cpp, MainWindowSounds.cpp).
    void buildMenus();
    void buildToolBar();
    void fillUndoRedo(QMenu& menu);
    void fillGenerators(QMenu& menu);
    void fillMutateSpreads(QMenu& menu);
    void fillHelpTopics(QMenu& menu);
    void fillLibrary(QMenu& libraryMenu);
    void fillZoom(QMenu& menu);
    void watchArea();

    // Reacting to the area and the commands (MainWindow.cpp).
    void afterControl(int32_t id);
    void afterSoundChange(const QString& stepName, int gesture = 0);
    void afterWholeSound(const QString& stepName, const QString& soundName);
    void showLastRender(bool playing);
    void playOnChangeNow();
    void showUndoneSet();
    void setLoop(bool on);
    void setMutateSpread(int spread);
    void showToolbar(bool on);
    void showWaveform(bool on);
    void setPlayOnChange(bool on);
    void setFreshNoise(bool on);
    void setSeamlessLoops(bool on); // an export setting (MainWindowExport.cpp)

    // The list of the sounds made (MainWindowSoundList.cpp). A sound made or opened enters it
    // as `name`; an entry recalled is one undo step and enters it no second time.
    void buildSoundList();
    void showSounds(bool on);
    void noteSoundMade(const QString& name);
    void recallSound(uint64_t id);
    // Writes the entries (or the starred ones) to a folder the user chooses, with the export
    // settings, and says what was written.
    void exportSounds(bool starredOnly);
    // Size and zoom (MainWindowView.cpp). setZoom scales the area to `percent` (limited to the
    // offered range), marks its menu entry and remembers it. fitToScreen keeps the window
    // within the screen's available area and, when `grow`, makes it large enough to show all
    // it holds within that area.
    void setZoom(int percent);
    void fitToScreen(bool grow);

public:
    // Writes the set of takes of the sound that `chosen` describes (Sound > Make Variations...,
    // once its dialog is accepted), under the export settings, with a progress dialog whose Stop
    // removes what the run wrote; the takes enter the list of sounds and a message says what was
    // written, or why it could not be. True when the whole set was written.
    bool writeVariations(const VariationChoices& chosen);

    // What the exports do besides writing the sound (File > Export Settings), remembered.
    const ExportSettings& exportSettings() const { return exportSettings_; }
    void setExportSettings(const ExportSettings& settings);

private:
    void editExportSettings();
    // Sound > Make Variations... (MainWindowVariations.cpp): the dialog, then writeVariations.
    void makeVariations();
    QString variationSetName(); // NAME of the set's files: the sound's suggested name, or "sound"
    // The check of Seamless Loops and what Play with Loop plays, as exportSettings_ says.
    void applyExportSettings();
    void noteExport(const QString& levels);
    // Opens the help window on the topic of the help window's button `topicButton`, or on the
    // topic of this window (NoControlId).
    void openHelpTopic(int32_t topicButton);

    // The document (MainWindowDocuments.cpp). The saves are true when the document was written.
    bool saveDocument();
    bool saveDocumentAs();
    // Whether the window may close: true when the sound is the one last saved or loaded, else
    // as the user answers Save (and the save succeeds), Discard or Cancel.
    bool mayDiscardSound();
    void noteDocument(const QString& path);
    void refreshDocument();
    void fillRecentMenu(QMenu& menu);
    // A recent document that has gone is named, and removed from the list if the user agrees.
    void openRecentDocument(const QString& path);
    // A stored sound that cannot be read is reported, and nothing changes.
    void reopenLastSound();
    void saveSettings();

    // Drops and curves from files (MainWindowDrops.cpp). What a drop of `mime` at `position`
    // (in this window) would do.
    struct DropTarget {
        QString path;                // the dropped file; empty when it is no file
        CurveTable* table = nullptr; // a table file over a pane: its curve; else a document
        std::string soundText;       // a dropped sound text (or link to one), when no file
        QString refusal;             // why the drop is refused, when it is and can be told
        bool accepted() const { return !path.isEmpty() || !soundText.empty(); }
    };
    DropTarget dropTarget(const QMimeData* mime, QPoint position) const;
    bool loadDroppedTable(const QString& path, CurveTable& table);

    QSettings& settings_;
    std::unique_ptr<settings::RememberedFolders> folders_; // installed for the file dialogs
    CMainDialog* area_ = nullptr;
    CWaveformStrip* strip_ = nullptr;
    ControlLocks* locks_ = nullptr; // the locks on the area's controls; deleted just before the area
    QToolBar* toolBar_ = nullptr;   // one row: the generators, Randomize, Mutate, Undo, Redo
    QWidget* content_ = nullptr;    // the area and the strip, inside the window's scroll area
    QMenu* recentMenu_ = nullptr;
    WindowActions actions_;
    UndoHistory history_;
    PlayOnChange playOnChange_;
    std::unique_ptr<StripRefresh> stripRefresh_; // made with the strip
    std::unique_ptr<SoundList> soundList_;
    CSoundListPanel* soundPanel_ = nullptr;
    QDockWidget* soundDock_ = nullptr;
    bool recalling_ = false;
    bool playFailureTold_ = false; // Play on Change's failure was shown in a box since the last sound
    ExportSettings exportSettings_;
    QString documentPath_;
    SoundParameters savedSet_; // the set as last loaded or saved (the defaults at start)
    bool started_ = false;
    bool closing_ = false;
    bool exitAgreed_ = false; // the user agreed to lose the changes (or saved them)
};

} // namespace kalvitone
