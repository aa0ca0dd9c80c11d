// CMainWindow: the menu bar and the toolbar. Every entry that stands for one of the area's
// commands clicks that command's button, so the menus can do nothing the area would not.

#include "ui/MainWindow.h"

#include "resources/DialogTemplate.h"
#include "resources/HelpTopics.h"
#include "resources/HelpWindowIds.h"
#include "resources/MainWindowIds.h"
#include "ui/HelpDialog.h"
#include "ui/MainDialog.h"
#include "ui/ToolIcons.h"
#include "ui/WaveformStrip.h"
#include "ui/WindowSettings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace kalvitone {

namespace {

namespace Command = MainWindowId;

// The caption of the help window's button `id`.
QString helpButtonCaption(int32_t id)
{
    for (const ControlTemplate& control : helpWindowTemplate().controls) {
        if (control.id == id)
            return QString::fromUtf8(control.caption);
    }
    return {};
}

} // namespace

QAction* CMainWindow::addAction(QMenu* menu, const QString& objectName, const QString& text,
                                const QKeySequence& shortcut)
{
    auto* entry = new QAction(text, this);
    entry->setObjectName(objectName);
    if (!shortcut.isEmpty())
        entry->setShortcut(shortcut);
    menu->addAction(entry);
    actions_.insert(objectName, entry);
    return entry;
}

void CMainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addAction(file, QStringLiteral("fileLoad"), QStringLiteral("&Load\u2026"),
                      QKeySequence(QStringLiteral("Ctrl+O"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Load); });
    connect(addAction(file, QStringLiteral("fileSave"), QStringLiteral("&Save\u2026"),
                      QKeySequence(QStringLiteral("Ctrl+S"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Save); });
    connect(addAction(file, QStringLiteral("fileExport"), QStringLiteral("&Export\u2026"),
                      QKeySequence(QStringLiteral("Ctrl+E"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Export); });
    QMenu* exportMenu = file->addMenu(QStringLiteral("Export &As"));
    const struct {
        const char* name;
        const char* text;
        platform::AudioFormat format;
    } formats[] = {
        { "exportWave", "&Wave\u2026", platform::AudioFormat::Wave },
        { "exportFlac", "&FLAC\u2026", platform::AudioFormat::Flac },
        { "exportOgg", "&Ogg Vorbis\u2026", platform::AudioFormat::OggVorbis },
    };
    for (const auto& entry : formats) {
        const platform::AudioFormat format = entry.format;
        connect(addAction(exportMenu, QString::fromLatin1(entry.name), QString::fromUtf8(entry.text)),
                &QAction::triggered, this, [this, format] { exportAs(format); });
    }
    file->addSeparator();
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    connect(addAction(file, QStringLiteral("fileReopenLast"), QStringLiteral("Reopen Last &Sound")),
            &QAction::triggered, this, [this] { reopenLastSound(); });
    file->addSeparator();
    connect(addAction(file, QStringLiteral("fileExit"), QStringLiteral("E&xit"),
                      QKeySequence(QStringLiteral("Ctrl+Q"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Exit); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = history_.stack().createUndoAction(this, QStringLiteral("Undo"));
    undo->setObjectName(QStringLiteral("editUndo"));
    undo->setIcon(toolIcon(ToolIcon::Undo));
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    QAction* redo = history_.stack().createRedoAction(this, QStringLiteral("Redo"));
    redo->setObjectName(QStringLiteral("editRedo"));
    redo->setIcon(toolIcon(ToolIcon::Redo));
    redo->setShortcuts(
        { QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y")) });
    for (QAction* step : { undo, redo }) {
        edit->addAction(step);
        actions_.insert(step->objectName(), step);
    }
    edit->addSeparator();
    connect(addAction(edit, QStringLiteral("editCopy"), QStringLiteral("&Copy"),
                      QKeySequence(QStringLiteral("Ctrl+C"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Copy); });

    QMenu* sound = menuBar()->addMenu(QStringLiteral("&Sound"));
    connect(addAction(sound, QStringLiteral("soundPlay"), QStringLiteral("&Play"),
                      QKeySequence(QStringLiteral("F5"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Play); });
    connect(addAction(sound, QStringLiteral("soundReplay"), QStringLiteral("&Replay"),
                      QKeySequence(QStringLiteral("Shift+F5"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Replay); });
    connect(addAction(sound, QStringLiteral("soundStop"), QStringLiteral("&Stop"),
                      QKeySequence(QStringLiteral("F6"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Stop); });
    QAction* loop = addAction(sound, QStringLiteral("soundLoop"), QStringLiteral("&Loop"));
    loop->setCheckable(true);
    // The check box decides; the entry follows the field (refreshDocument).
    connect(loop, &QAction::triggered, this, [this] { clickCommand(Command::Loop); });
    sound->addSeparator();
    QAction* onChange =
        addAction(sound, QStringLiteral("soundPlayOnChange"), QStringLiteral("Play on &Change"));
    onChange->setCheckable(true);
    connect(onChange, &QAction::toggled, this, [this](bool on) {
        playOnChange_.setEnabled(on);
        settings_.setValue(settings::PlayOnChange, on);
    });
    buildSoundCommands(sound);

    buildLibraryMenu();

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* showToolbar = addAction(view, QStringLiteral("viewToolbar"), QStringLiteral("&Toolbar"));
    showToolbar->setCheckable(true);
    connect(showToolbar, &QAction::toggled, this, [this](bool on) {
        toolBar_->setVisible(on);
        secondRow_->setVisible(on);
        settings_.setValue(settings::ShowToolbar, on);
    });
    QAction* showWaveform = addAction(view, QStringLiteral("viewWaveform"), QStringLiteral("&Waveform"));
    showWaveform->setCheckable(true);
    connect(showWaveform, &QAction::toggled, this, [this](bool on) {
        strip_->setVisible(on);
        settings_.setValue(settings::ShowWaveform, on);
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(addAction(help, QStringLiteral("helpWindow"), QStringLiteral("Kalvitone &Help"),
                      QKeySequence(QStringLiteral("F1"))),
            &QAction::triggered, this, [this] { clickCommand(Command::Help); });
    help->addSeparator();
    for (const HelpTopic& topic : helpTopics()) {
        if (topic.buttonId == HelpWindowId::About)
            continue;
        const int32_t button = topic.buttonId;
        auto* entry = new QAction(helpButtonCaption(button), this);
        connect(entry, &QAction::triggered, this, [this, button] { openHelpTopic(button); });
        help->addAction(entry);
    }
    help->addSeparator();
    connect(addAction(help, QStringLiteral("helpTheWindow"), QStringLiteral("Menus, Undo and the &Waveform")),
            &QAction::triggered, this, [this] { openHelpTopic(NoControlId); });
    connect(addAction(help, QStringLiteral("helpAbout"), QStringLiteral("&About Kalvitone")),
            &QAction::triggered, this, [this] { openHelpTopic(HelpWindowId::About); });
}

// Two rows, so that every button keeps its icon and name: the classic generators with
// Randomize and Mutate, then the other generators with Undo and Redo.
void CMainWindow::buildToolBar()
{
    const auto makeRow = [this](const QString& title, const QString& name) {
        auto* row = new QToolBar(title, this);
        row->setObjectName(name);
        row->setMovable(false);
        row->setFloatable(false);
        row->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        row->setIconSize(QSize(24, 24));
        addToolBar(Qt::TopToolBarArea, row);
        return row;
    };
    toolBar_ = makeRow(QStringLiteral("Toolbar"), QStringLiteral("toolBar"));
    addToolBarBreak(Qt::TopToolBarArea);
    secondRow_ = makeRow(QStringLiteral("More generators"), QStringLiteral("toolBarMore"));
    constexpr qsizetype FirstRowGenerators = 7;
    for (qsizetype i = 0; i < generatorActions_.size(); ++i)
        (i < FirstRowGenerators ? toolBar_ : secondRow_)->addAction(generatorActions_[i]);
    toolBar_->addSeparator();
    toolBar_->addAction(action(QStringLiteral("soundRandomize")));
    toolBar_->addAction(action(QStringLiteral("soundMutate")));
    secondRow_->addSeparator();
    secondRow_->addAction(action(QStringLiteral("editUndo")));
    secondRow_->addAction(action(QStringLiteral("editRedo")));
    // The buttons that show the tools that do not fit.
    for (QToolBar* row : { toolBar_, secondRow_ }) {
        if (auto* more = row->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(QStringLiteral("More tools"));
    }
}

void CMainWindow::rebuildRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = settings_.value(settings::RecentFiles).toStringList();
    for (const QString& path : recent) {
        QAction* entry = recentMenu_->addAction(QFileInfo(path).fileName());
        entry->setToolTip(path);
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { openDocument(path); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
    if (QAction* reopen = action(QStringLiteral("fileReopenLast")))
        reopen->setEnabled(settings_.contains(settings::LastSound));
}

void CMainWindow::openHelpTopic(int32_t topicButton)
{
    // The help window always opens on About; the topic is then chosen with its own button, or
    // shown as the window shows its topics when it has none.
    CHelpDialog help(area_);
    QTimer::singleShot(0, &help, [&help, topicButton] {
        if (auto* button = help.builtControls().control<QPushButton>(topicButton))
            button->click();
        else
            help.showTopic(QString::fromUtf8(windowHelpText()));
    });
    help.exec();
}

} // namespace kalvitone
