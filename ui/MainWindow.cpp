// CMainWindow: construction, watching the area, the document state, undo, the settings and
// closing. The menus and the toolbar are built in MainWindowMenus.cpp.

#include "ui/MainWindow.h"

#include "model/SoundDocument.h"
#include "platform/FileDialogs.h"
#include "program/RenderSound.h"
#include "resources/MainWindowIds.h"
#include "ui/ControlNames.h"
#include "ui/MainDialog.h"
#include "ui/ScrollRequestBar.h"
#include "ui/WaveformStrip.h"
#include "ui/WindowSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QSettings>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace kalvitone {

namespace {

namespace Command = MainWindowId;

QString stepName(int32_t id)
{
    switch (id) {
    case Command::Clear: return QStringLiteral("Clear");
    case Command::Load: return QStringLiteral("Load");
    case Command::ChangeWave: return QStringLiteral("Base waveform edit");
    case Command::ChangeEnvelope: return QStringLiteral("Envelope edit");
    case Command::ChangeFm: return QStringLiteral("FM curve edit");
    case Command::ScaleX10:
    case Command::ScaleX100:
    case Command::ScaleX1000: return QStringLiteral("Frequency scale");
    default: return mainControlName(id);
    }
}

} // namespace

CMainWindow::CMainWindow(QSettings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), history_([this] { showUndoneSet(); }),
      playOnChange_([this] { clickCommand(Command::Play); })
{
    setWindowTitle(QStringLiteral("Kalvitone 1.0"));
    folders_ = std::make_unique<settings::RememberedFolders>(settings_);
    platform::setFolderMemory(folders_.get());
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    area_ = new CMainDialog;
    area_->setWindowFlags(Qt::Widget); // a part of this window, not a window of its own
    setWindowIcon(area_->icon);
    column->addWidget(area_);
    strip_ = new CWaveformStrip(central);
    strip_->setFixedWidth(area_->width());
    column->addWidget(strip_);
    setCentralWidget(central);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    nameMainControls(area_->builtControls());

    buildMenus();
    buildToolBar();
    watchArea();
    connect(&history_, &UndoHistory::changeRecorded, &playOnChange_, &PlayOnChange::noteChange);
    connect(area_, &CMainDialog::documentLoaded, this, &CMainWindow::noteDocument);
    connect(area_, &CMainDialog::documentSaved, this, &CMainWindow::noteDocument);
    connect(area_, &QDialog::finished, this, [this] {
        if (!closing_)
            close();
    });

    const bool showToolbar = settings_.value(settings::ShowToolbar, true).toBool();
    const bool showWaveform = settings_.value(settings::ShowWaveform, true).toBool();
    action(QStringLiteral("viewToolbar"))->setChecked(showToolbar);
    action(QStringLiteral("viewWaveform"))->setChecked(showWaveform);
    toolBar_->setVisible(showToolbar);
    secondRow_->setVisible(showToolbar);
    strip_->setVisible(showWaveform);
    const bool onChange = settings_.value(settings::PlayOnChange, false).toBool();
    playOnChange_.setEnabled(onChange);
    action(QStringLiteral("soundPlayOnChange"))->setChecked(onChange);
    restoreGeometry(settings_.value(settings::Geometry).toByteArray());
    rebuildRecentMenu();
}

// The area goes first (its panes stop playback and release the last image), while the strip
// and the history it reports to still exist.
CMainWindow::~CMainWindow()
{
    delete area_;
    platform::setFolderMemory(nullptr);
}

QAction* CMainWindow::action(const QString& objectName) const { return actions_.value(objectName); }

void CMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (started_ || event->spontaneous())
        return;
    // The area has just been shown with the default sound: the history and the document
    // start here.
    started_ = true;
    history_.restart();
    savedSet_ = soundParameters;
    refreshDocument();
    area_->builtControls().controls.value(Command::Play)->setFocus();
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    playOnChange_.cancel();
    saveSettings();
    if (area_->isVisible())
        area_->reject();
    event->accept();
    emit finished();
}

void CMainWindow::watchArea()
{
    const BuiltDialog& built = area_->builtControls();
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        const int32_t id = it.key();
        // Connected after the area's own handlers, so these run once a command has done its work.
        if (auto* button = qobject_cast<QAbstractButton*>(it.value())) {
            connect(button, &QAbstractButton::clicked, this, [this, id] { afterCommand(id); });
        } else if (auto* bar = qobject_cast<CScrollRequestBar*>(it.value())) {
            connect(bar, &CScrollRequestBar::scrollRequested, this, [this, id] { afterScroll(id); });
            connect(bar, &QAbstractSlider::sliderPressed, this, [this] { history_.holdGesture(true); });
            connect(bar, &QAbstractSlider::sliderReleased, this, [this] {
                history_.holdGesture(false);
                history_.endGesture();
            });
        }
    }
}

void CMainWindow::clickCommand(int32_t id)
{
    if (auto* button = area_->builtControls().control<QAbstractButton>(id))
        button->click();
}

void CMainWindow::afterCommand(int32_t id)
{
    switch (id) {
    case Command::Play: showLastRender(true); break;
    case Command::Copy:
    case Command::Export: showLastRender(false); break;
    case Command::Replay:
        if (lastImage && strip_->hasRender())
            strip_->startCursor(soundParameters.loopOn != 0);
        break;
    case Command::Stop:
    case Command::ChangeWave:
    case Command::ChangeEnvelope:
    case Command::ChangeFm: strip_->stopCursor(); break;
    default: break;
    }
    afterSoundChange(stepName(id));
}

void CMainWindow::afterScroll(int32_t barId) { afterSoundChange(mainControlName(barId), barId); }

void CMainWindow::afterSoundChange(const QString& stepName, int gesture)
{
    if (gesture == 0)
        history_.endGesture();
    history_.record(stepName, gesture);
    refreshDocument();
}

void CMainWindow::showLastRender(bool playing)
{
    if (playing)
        playOnChange_.cancel();
    if (!lastImage)
        return;
    strip_->showRender(lastImage->bytes, lastRenderMicroseconds);
    if (playing)
        strip_->startCursor(soundParameters.loopOn != 0);
}

void CMainWindow::showUndoneSet()
{
    playOnChange_.cancel();
    stopPlayback();
    strip_->stopCursor();
    area_->InitControls();
    area_->update();
    refreshDocument();
}

bool CMainWindow::openDocument(const QString& path)
{
    const bool applied = area_->loadDocumentFile(path.toStdString());
    afterSoundChange(stepName(Command::Load));
    return applied;
}

bool CMainWindow::soundChanged() const { return !(soundParameters == savedSet_); }

void CMainWindow::noteDocument(const QString& path)
{
    documentPath_ = path;
    savedSet_ = soundParameters;
    strip_->setSoundName({});
    settings_.setValue(settings::RecentFiles,
                       settings::withRecentFile(settings_.value(settings::RecentFiles).toStringList(), path));
    rebuildRecentMenu();
    refreshDocument();
}

void CMainWindow::refreshDocument()
{
    strip_->setDocument(documentPath_.isEmpty() ? QString() : QFileInfo(documentPath_).fileName(),
                        soundChanged());
    if (QAction* loop = action(QStringLiteral("soundLoop")))
        loop->setChecked(soundParameters.loopOn != 0);
}

void CMainWindow::reopenLastSound()
{
    const QByteArray stored = settings_.value(settings::LastSound).toByteArray();
    std::string problem;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(stored.constData()),
                                         size_t(stored.size()));
    if (stored.size() != qsizetype(DocumentSize) || !area_->ReadDocument(bytes, problem))
        return;
    area_->InitControls();
    area_->update();
    afterSoundChange(QStringLiteral("Reopen last sound"));
}

void CMainWindow::saveSettings()
{
    settings_.setValue(settings::Geometry, saveGeometry());
    const std::vector<uint8_t> document = writeDocument(soundParameters);
    settings_.setValue(settings::LastSound, QByteArray(reinterpret_cast<const char*>(document.data()),
                                                       qsizetype(document.size())));
    settings_.sync();
}

} // namespace kalvitone
