// CMainWindow: the menu bar, built from one table, the toolbar, and the help entries.

#include "ui/MainWindow.h"

#include "design/Categories.h"
#include "resources/DialogTemplate.h"
#include "resources/HelpTopics.h"
#include "resources/HelpWindowIds.h"
#include "ui/AreaZoom.h"
#include "ui/CategoryIcons.h"
#include "ui/ControlLocks.h"
#include "ui/HelpDialog.h"
#include "ui/MainDialog.h"
#include "ui/SoundCommands.h"
#include "ui/ToolIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <QHash>

namespace kalvitone {

namespace {

using W = CMainWindow;
using A = WindowActions;

// The caption of the help window's button `id`.
QString helpButtonCaption(int32_t id)
{
    // A linear search that stops at the first control with this id. An id that no control has
    // gives an empty caption, so a help topic without a button would get a blank menu entry.
    for (const ControlTemplate& control : helpWindowTemplate().controls) {
        if (control.id == id)
            return QString::fromUtf8(control.caption);
    }
    return {};
}

} // namespace

// Every entry of the menus, in menu order; the top-level menus come in the order of their first
// entry. An entry with neither text nor filler is a separator.
// clang-format off
const CMainWindow::MenuEntry CMainWindow::menuTable[] = {
    { "&File", "&Load\u2026", "Ctrl+O", &A::load, [](W& w, bool) { w.area_->chooseAndLoadDocument(); }, nullptr },
    { "&File", "&Save", "Ctrl+S", &A::save, [](W& w, bool) { w.saveDocument(); }, nullptr },
    { "&File", "Save &As\u2026", "Ctrl+Shift+S", &A::saveAs, [](W& w, bool) { w.saveDocumentAs(); }, nullptr },
    { "&File", "&Export\u2026", "Ctrl+E", &A::exportFile, [](W& w, bool) { w.commands().exportAs(AudioFormat::Wave); }, nullptr },
    { "&File/Export &As", "&Wave\u2026", nullptr, &A::exportWave, [](W& w, bool) { w.commands().exportAs(AudioFormat::Wave); }, nullptr },
    { "&File/Export &As", "&FLAC\u2026", nullptr, &A::exportFlac, [](W& w, bool) { w.commands().exportAs(AudioFormat::Flac); }, nullptr },
    { "&File/Export &As", "&Ogg Vorbis\u2026", nullptr, &A::exportOgg, [](W& w, bool) { w.commands().exportAs(AudioFormat::OggVorbis); }, nullptr },
    { "&File", "Export Se&ttings\u2026", nullptr, &A::exportSettings, [](W& w, bool) { w.editExportSettings(); }, nullptr },
    { "&File", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&File/Open &Recent", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillRecentMenu(m); } },
    { "&File", "Reopen Last &Sound", nullptr, &A::reopenLast, [](W& w, bool) { w.reopenLastSound(); }, nullptr },
    { "&File", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&File", "E&xit", "Ctrl+Q", &A::exit, [](W& w, bool) { w.close(); }, nullptr },

    { "&Edit", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillUndoRedo(m); } },
    { "&Edit", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&Edit", "&Copy", "Ctrl+C", &A::copy, [](W& w, bool) { w.commands().copy(); }, nullptr },
    { "&Edit", "Copy Sound as &Text", "Ctrl+Shift+C", &A::copyText, [](W& w, bool) { w.commands().copyAsText(); }, nullptr },
    { "&Edit", "&Paste Sound", "Ctrl+Shift+V", &A::pasteSound, [](W& w, bool) { w.commands().pasteSound(); }, nullptr },

    { "&Sound", "&Play", "F5", &A::play, [](W& w, bool) { w.commands().play(); }, nullptr },
    { "&Sound", "&Replay", "Shift+F5", &A::replay, [](W& w, bool) { w.commands().replay(); }, nullptr },
    { "&Sound", "&Stop", "F6", &A::stop, [](W& w, bool) { w.commands().stop(); }, nullptr },
    { "&Sound", "&Loop", nullptr, &A::loop, [](W& w, bool on) { w.setLoop(on); }, nullptr, true },
    { "&Sound", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&Sound", "Play on &Change", nullptr, &A::playOnChange, [](W& w, bool on) { w.setPlayOnChange(on); }, nullptr, true },
    { "&Sound", "Fresh &Noise Each Render", nullptr, &A::freshNoise, [](W& w, bool on) { w.setFreshNoise(on); }, nullptr, true },
    { "&Sound", "S&eamless Loops", nullptr, &A::seamlessLoops, [](W& w, bool on) { w.setSeamlessLoops(on); }, nullptr, true },
    { "&Sound", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&Sound", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillGenerators(m); } },
    { "&Sound", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&Sound", "&Randomize", "Ctrl+R", &A::randomize, [](W& w, bool) { w.commands().randomize(); }, nullptr },
    { "&Sound", "&Mutate", "Ctrl+M", &A::mutate, [](W& w, bool) { w.commands().mutate(); }, nullptr },
    { "&Sound/Mutate S&pread", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillMutateSpreads(m); } },
    { "&Sound", "&Unlock All", nullptr, &A::unlockAll, [](W& w, bool) { w.locks_->unlockAll(); }, nullptr },
    { "&Sound", "Make &Variations\u2026", nullptr, &A::makeVariations, [](W& w, bool) { w.makeVariations(); }, nullptr },

    { "&Library", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillLibrary(m); } },

    { "&View", "&Toolbar", nullptr, &A::showToolbar, [](W& w, bool on) { w.showToolbar(on); }, nullptr, true },
    { "&View", "&Waveform", nullptr, &A::showWaveform, [](W& w, bool on) { w.showWaveform(on); }, nullptr, true },
    { "&View", "&Sounds", nullptr, &A::showSounds, [](W& w, bool on) { w.showSounds(on); }, nullptr, true },
    { "&View/&Zoom", "Zoom &In", "Ctrl++; Ctrl+=", &A::zoomIn, [](W& w, bool) { w.setZoom(nextZoom(dialogZoom(*w.area_), 1)); }, nullptr },
    { "&View/&Zoom", "Zoom &Out", "Ctrl+-", &A::zoomOut, [](W& w, bool) { w.setZoom(nextZoom(dialogZoom(*w.area_), -1)); }, nullptr },
    { "&View/&Zoom", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&View/&Zoom", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillZoom(m); } },

    { "&Help", "Kalvitone &Help", "F1", &A::help, [](W& w, bool) { w.openHelpTopic(HelpWindowId::About); }, nullptr },
    { "&Help", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&Help", nullptr, nullptr, nullptr, nullptr, [](W& w, QMenu& m) { w.fillHelpTopics(m); } },
    { "&Help", nullptr, nullptr, nullptr, nullptr, nullptr },
    { "&Help", "Menus, Undo and the &Waveform", nullptr, &A::helpTheWindow, [](W& w, bool) { w.openHelpTopic(NoControlId); }, nullptr },
    { "&Help", "&About Kalvitone", nullptr, &A::about, [](W& w, bool) { w.openHelpTopic(HelpWindowId::About); }, nullptr },
};
// clang-format on

void CMainWindow::buildMenus()
{
    // The menus by path, made on first use.
    QHash<QString, QMenu*> menus;
    // Finds or makes the menu for a path by walking its titles from the menu bar down. For
    // "&File/Export &As" it first looks up "&File", then "&File/Export &As", and makes the second
    // as a submenu of the first. The `&` marks are part of the key, so rows for the same menu must
    // spell its path identically.
    const auto menuAt = [&](const char* path) {
        const QString full = QString::fromUtf8(path);
        QMenu* parent = nullptr;
        QString sofar;
        for (const QString& title : full.split(QLatin1Char('/'))) {
            sofar += (sofar.isEmpty() ? QString() : QStringLiteral("/")) + title;
            // Looking up an absent key inserts a null pointer, and the reference lets the line
            // below store the new menu straight into the hash. It is used only within this pass,
            // since a later insertion may move the entries.
            QMenu*& menu = menus[sofar];
            if (!menu)
                menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
            parent = menu;
        }
        return parent;
    };

    // The order of the tests matters: a filler row has no text either, so it has to be recognized
    // before the separator test. Only a row with text and no filler becomes an action.
    for (const MenuEntry& entry : menuTable) {
        QMenu* menu = menuAt(entry.menu);
        if (entry.fill) {
            // A filler adds its entries at this point of the menu, so its place in the table is
            // its place on screen. It can use only those actions that earlier rows have already
            // made.
            entry.fill(*this, *menu);
            continue;
        }
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(entry.text), this);
        // One string may hold several shortcuts, parted by a semicolon: "Ctrl++; Ctrl+=" gives
        // Zoom In two of them.
        if (entry.keys)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry.keys)));
        action->setCheckable(entry.checkable);
        const auto run = entry.run;
        // For a checkable entry `checked` is the new state, which toggles such as Loop pass on;
        // plain commands ignore it. The signal comes from the user's choice, not from setChecked,
        // so code may update a check mark without running the command.
        connect(action, &QAction::triggered, this, [this, run](bool checked) { run(*this, checked); });
        menu->addAction(action);
        // `held` is a pointer to a member of WindowActions, so the row itself names the field that
        // receives its action. The toolbar and the state updates reach the action through that
        // field.
        if (entry.held)
            actions_.*entry.held = action;
    }

    // These fields are filled by the loop above, so icons and tooltips can be set only after it.
    actions_.randomize->setIcon(toolIcon(ToolIcon::Randomize));
    actions_.randomize->setToolTip(QStringLiteral("Any sound the controls can make, at random"));
    actions_.mutate->setIcon(toolIcon(ToolIcon::Mutate));
    // Passes the current spread through its setter now that both the Mutate action and the spread
    // entries exist.
    setMutateSpread(commands().mutateSpread());
    // Open Recent stands before Reopen Last Sound in the table, so the first fill found no
    // reopenLast action to enable or disable. This second fill does that.
    fillRecentMenu(*recentMenu_);
}

void CMainWindow::fillUndoRedo(QMenu& menu)
{
    // The undo stack keeps the action's text and enabled state in step with its history; "Undo" is
    // the prefix put before the name of the step.
    actions_.undo = history_.stack().createUndoAction(this, QStringLiteral("Undo"));
    actions_.undo->setIcon(toolIcon(ToolIcon::Undo));
    actions_.undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    actions_.redo = history_.stack().createRedoAction(this, QStringLiteral("Redo"));
    actions_.redo->setIcon(toolIcon(ToolIcon::Redo));
    actions_.redo->setShortcuts(
        { QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y")) });
    // The same two actions go on the toolbar later, so this filler must have run before
    // buildToolBar.
    menu.addAction(actions_.undo);
    menu.addAction(actions_.redo);
}

// The first ten generators have Ctrl+1 ... Ctrl+9 and Ctrl+0, in the order of the categories
// (the keys' order on the keyboard).
void CMainWindow::fillGenerators(QMenu& menu)
{
    constexpr int KeyedGenerators = 10;
    for (const design::Category& category : design::categories()) {
        auto* entry = new QAction(categoryIcon(category), categoryTitle(category), this);
        // The index is the number of generators made so far. Index 0 gives (0 + 1) % 10 = 1, so
        // Ctrl+1; index 9 gives 10 % 10 = 0, so Ctrl+0; from index 10 on there is no shortcut.
        if (const qsizetype index = actions_.generators.size(); index < KeyedGenerators)
            entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + (index + 1) % KeyedGenerators)));
        // The length is passed along with the pointer, so the description needs no terminating
        // null.
        entry->setToolTip(
            QString::fromUtf8(category.description.data(), qsizetype(category.description.size())));
        entry->setStatusTip(entry->toolTip());
        // The handler keeps this pointer rather than a copy, so the objects behind
        // design::categories() must live as long as the entries.
        const design::Category* chosen = &category;
        connect(entry, &QAction::triggered, this, [this, chosen] { commands().generate(*chosen); });
        menu.addAction(entry);
        // Appending comes last because the list's size is the index of the next generator; the
        // toolbar takes its buttons from this list in the same order.
        actions_.generators.append(entry);
    }
}

void CMainWindow::fillMutateSpreads(QMenu& menu)
{
    // A QActionGroup is exclusive by default, so checking one spread unchecks the one before.
    auto* group = new QActionGroup(this);
    for (int spread : SoundCommands::MutateSpreads) {
        // The no-break space keeps number and sign together; the final % is not followed by a
        // digit, so arg() leaves it as it is.
        QAction* entry = menu.addAction(QStringLiteral("%1\u00a0%").arg(spread));
        entry->setData(spread);
        entry->setCheckable(true);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, spread] { setMutateSpread(spread); });
        actions_.mutateSpreads.append(entry);
    }
}

void CMainWindow::fillHelpTopics(QMenu& menu)
{
    for (const HelpTopic& topic : helpTopics()) {
        // About has its own entry at the end of the Help menu and would otherwise appear twice.
        if (topic.buttonId == HelpWindowId::About)
            continue;
        const int32_t button = topic.buttonId;
        // The caption comes from the help window's own button, so the menu and that window name a
        // topic alike.
        QAction* entry = menu.addAction(helpButtonCaption(button));
        connect(entry, &QAction::triggered, this, [this, button] { openHelpTopic(button); });
    }
}

// One row of icons, each with its name as tooltip and accessible name: the generators, then
// Randomize, Mutate, Undo and Redo. Undo and Redo keep one width whatever step they name, so a
// long step name moves and widens nothing.
void CMainWindow::buildToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    // QMainWindow tells toolbars apart by object name when it saves and restores their state, so
    // this name should stay the same.
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolBar_);
    // Needs buildMenus to have run, since the actions are made there. Menu and toolbar share them,
    // so enabled state and icon change in both at once. std::as_const keeps the loop from
    // detaching the shared list.
    for (QAction* generator : std::as_const(actions_.generators))
        toolBar_->addAction(generator);
    toolBar_->addSeparator();
    toolBar_->addAction(actions_.randomize);
    toolBar_->addAction(actions_.mutate);
    toolBar_->addSeparator();
    toolBar_->addAction(actions_.undo);
    toolBar_->addAction(actions_.redo);
    for (QAction* fixed : { actions_.undo, actions_.redo }) {
        // The size hint is taken once, at building, and then fixed. widgetForAction may return
        // null, hence the test.
        if (QWidget* button = toolBar_->widgetForAction(fixed))
            button->setFixedSize(button->sizeHint());
    }
    // The button that shows the tools that do not fit.
    if (auto* more = toolBar_->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tools"));
}

// NoControlId asks for the text about the window itself; another id is looked up among the topics.
// If the text is null, the dialog stays on the page it opened with.
void CMainWindow::openHelpTopic(int32_t topicButton)
{
    // The help window always opens on About; the topic follows at once.
    const char* topic = topicButton == NoControlId ? windowHelpText() : helpTopicText(topicButton);
    CHelpDialog help(area_);
    // Queued before exec(), which returns only when the dialog closes; the zero timer fires once
    // the dialog's event loop runs. With `help` as its context the call is dropped if the dialog
    // is gone, so the captured reference does not outlive it.
    QTimer::singleShot(0, &help, [&help, topic] {
        if (topic)
            help.showTopic(QString::fromUtf8(topic));
    });
    help.exec();
}

} // namespace kalvitone
