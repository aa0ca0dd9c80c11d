// CMainWindow: construction, watching the area and the commands, undo, the settings and
// closing. The menus and the toolbar are built in MainWindowMenus.cpp.

#include "ui/MainWindow.h"

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "program/RenderSound.h"
#include "resources/MainWindowIds.h"
#include "ui/AreaZoom.h"
#include "ui/ControlLocks.h"
#include "ui/ControlNames.h"
#include "ui/MainDialog.h"
#include "ui/QuietPlay.h"
#include "ui/ScrollRequestBar.h"
#include "ui/SoundCommands.h"
#include "ui/SoundList.h"
#include "ui/WaveformStrip.h"
#include "ui/WindowSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QScrollArea>
#include <QSettings>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace kalvitone {

namespace {

namespace Id = MainWindowId;

// The undo step of a control or of one of the area's own commands.
QString stepName(int32_t id)
{
    switch (id) {
    case Id::Clear: return QStringLiteral("Clear");
    case Id::Load: return QStringLiteral("Load");
    case Id::ChangeWave: return QStringLiteral("Base waveform edit");
    case Id::ChangeEnvelope: return QStringLiteral("Envelope edit");
    case Id::ChangeFm: return QStringLiteral("FM curve edit");
    case Id::ScaleX10:
    case Id::ScaleX100:
    case Id::ScaleX1000: return QStringLiteral("Frequency scale");
    default: return mainControlName(id);
    }
}

} // namespace

CMainWindow::CMainWindow(QSettings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), history_([this] { showUndoneSet(); }),
      playOnChange_([this] { playOnChangeNow(); })
{
    setWindowTitle(QStringLiteral("Kalvitone 1.0"));
    folders_ = std::make_unique<settings::RememberedFolders>(settings_);
    platform::setFolderMemory(folders_.get());
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(true);

    // The area keeps its size (its zoom's); the strip takes the width; both scroll when the
    // window is smaller than they are.
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    area_ = new CMainDialog;
    area_->setWindowFlags(Qt::Widget); // a part of this window, not a window of its own
    setWindowIcon(area_->icon);
    column->addWidget(area_, 0, Qt::AlignLeft | Qt::AlignTop);
    strip_ = new CWaveformStrip(content_);
    column->addWidget(strip_);
    stripRefresh_ = std::make_unique<StripRefresh>(*strip_);
    column->addStretch(1);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("contentScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus); // a frame, not a control: no Tab stop, no focus ring
    scroller->setWidget(content_);
    setCentralWidget(scroller);
    nameMainControls(area_->builtControls());
    locks_ = new ControlLocks(*area_);

    commands().setMutateSpread(
        settings_.value(settings::MutateSpread, SoundCommands::DefaultMutateSpread).toInt());
    buildMenus();
    buildToolBar();
    watchArea();
    buildSoundList();
    connect(locks_, &ControlLocks::changed, this, [this] {
        settings_.setValue(settings::Locks, locks_->names());
        actions_.unlockAll->setEnabled(!locks_->empty());
    });
    locks_->restore(settings_.value(settings::Locks).toStringList());
    exportSettings_ = ExportSettings::read(settings_);
    applyExportSettings();
    commands().exportOptions = [this](AudioFormat format, const std::string& title) {
        return exportSettings_.outputOptions(format, title);
    };
    connect(&commands(), &SoundCommands::exported, this, &CMainWindow::noteExport);
    connect(&history_, &UndoHistory::changeRecorded, &playOnChange_, &PlayOnChange::noteChange);
    connect(area_, &CMainDialog::documentLoaded, this, [this](const QString& path) {
        afterSoundChange(stepName(Id::Load)); // however the load was asked for
        noteDocument(path);
        noteSoundMade(QFileInfo(path).completeBaseName());
    });
    connect(area_, &CMainDialog::documentSaved, this, &CMainWindow::noteDocument);
    area_->mayExit = [this] { return closing_ || mayDiscardSound(); };
    commands().documentBaseName = [this] {
        return documentPath_.isEmpty() ? QString() : QFileInfo(documentPath_).completeBaseName();
    };
    connect(area_, &QDialog::finished, this, [this] {
        if (!closing_)
            close();
    });

    const bool toolbar = settings_.value(settings::ShowToolbar, true).toBool();
    const bool waveform = settings_.value(settings::ShowWaveform, true).toBool();
    const bool onChange = settings_.value(settings::PlayOnChange, false).toBool();
    const bool freshNoise = settings_.value(settings::FreshNoise, false).toBool();
    actions_.showToolbar->setChecked(toolbar);
    actions_.showWaveform->setChecked(waveform);
    actions_.playOnChange->setChecked(onChange);
    actions_.freshNoise->setChecked(freshNoise);
    showToolbar(toolbar);
    showWaveform(waveform);
    setPlayOnChange(onChange);
    setFreshNoise(freshNoise);
    setZoom(settings_.value(settings::Zoom, MinimumZoom).toInt());
    // A place remembered from a larger screen is cut down to this one.
    fitToScreen(!restoreGeometry(settings_.value(settings::Geometry).toByteArray()));
}

// The area goes first (its panes stop playback and release the last image), while the strip
// and the history it reports to still exist. Its locks go just before it: they hand the area's
// commands back, which needs the area whole, not one that is already taking its children down.
CMainWindow::~CMainWindow()
{
    delete locks_;
    delete area_;
    setNoiseStart(NoiseStart::Continue); // the program's renders without the window, as at start
    setLoopImageMaker({});
    platform::setFolderMemory(nullptr);
}

SoundCommands& CMainWindow::commands() { return area_->commands; }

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
    area_->builtControls().controls.value(Id::Play)->setFocus();
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    if (!mayDiscardSound()) {
        event->ignore();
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
    SoundCommands& sound = commands();
    connect(&sound, &SoundCommands::rendered, this, &CMainWindow::showLastRender);
    connect(&sound, &SoundCommands::replayed, this, [this] {
        if (lastImage && strip_->hasRender())
            strip_->startCursor(soundParameters.loopOn != 0);
    });
    connect(&sound, &SoundCommands::stopped, strip_, &CWaveformStrip::stopCursor);
    connect(&sound, &SoundCommands::soundReplaced, this, &CMainWindow::afterWholeSound);

    const BuiltDialog& built = area_->builtControls();
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        const int32_t id = it.key();
        // Connected after the area's own handlers, so these run once a control has done its work.
        if (auto* button = qobject_cast<QAbstractButton*>(it.value())) {
            connect(button, &QAbstractButton::clicked, this, [this, id] { afterControl(id); });
        } else if (auto* bar = qobject_cast<CScrollRequestBar*>(it.value())) {
            connect(bar, &CScrollRequestBar::scrollRequested, this,
                    [this, id] { afterSoundChange(mainControlName(id), id); });
            connect(bar, &QAbstractSlider::sliderPressed, this, [this] { history_.holdGesture(true); });
            connect(bar, &QAbstractSlider::sliderReleased, this, [this] {
                history_.holdGesture(false);
                history_.endGesture();
            });
        }
    }
}

void CMainWindow::afterControl(int32_t id)
{
    switch (id) {
    case Id::ChangeWave:
    case Id::ChangeEnvelope:
    case Id::ChangeFm: strip_->stopCursor(); break; // the editor's Play stops the sound
    default: break;
    }
    afterSoundChange(stepName(id));
}

// `gesture` is the bar's identifier for a scroll and 0 for anything else. A 0 ends the open
// gesture first, so a button click between two scrolls of one bar separates them.
void CMainWindow::afterSoundChange(const QString& stepName, int gesture)
{
    if (gesture == 0)
        history_.endGesture();
    history_.record(stepName, gesture);
    refreshDocument();
}

void CMainWindow::afterWholeSound(const QString& stepName, const QString& soundName)
{
    afterSoundChange(stepName);
    strip_->setSoundName(soundName);
    noteSoundMade(commands().madeName());
}

// A play of Play on Change that finds no sound is told once in a box, then in the status line,
// so a missing sound server does not raise a box at every change; only a play that sounds
// (showLastRender) clears it, so a Play that fails as well leaves the box told.
void CMainWindow::playOnChangeNow()
{
    const std::optional<QuietPlayFailure> failure = playQuietly([this] { commands().play(); });
    if (!failure)
        return;
    if (!std::exchange(playFailureTold_, true))
        platform::showErrorMessage(this, failure->message, failure->detail);
    strip_->setStatus(
        QStringLiteral("Play on Change is silent: %1 Press Play to try again.")
            .arg(QString::fromStdString(failure->detail.empty() ? failure->message : failure->detail + ".")));
}

void CMainWindow::showLastRender(bool playing)
{
    if (playing && !commands().lastPlayFailed()) {
        playFailureTold_ = false;
        strip_->setStatus({});
    }
    if (playing)
        playOnChange_.cancel();
    if (!lastImage)
        return;
    stripRefresh_->showRendered(lastImage->bytes, lastRenderMicroseconds, soundParameters);
    if (playing)
        strip_->startCursor(soundParameters.loopOn != 0);
}

// Brings the sound, strip and controls into line with the set the history put back. It calls
// refreshDocument and not afterSoundChange, so an undo does not record a step here.
void CMainWindow::showUndoneSet()
{
    playOnChange_.cancel();
    stopPlayback();
    strip_->stopCursor();
    area_->InitControls();
    area_->update();
    refreshDocument();
}

void CMainWindow::setLoop(bool on)
{
    soundParameters.loopOn = on ? 1 : 0;
    area_->RefreshCheckBoxes();
    afterSoundChange(stepName(Id::Loop));
}

void CMainWindow::setMutateSpread(int spread)
{
    commands().setMutateSpread(spread);
    const int chosen = commands().mutateSpread();
    settings_.setValue(settings::MutateSpread, chosen);
    for (QAction* entry : std::as_const(actions_.mutateSpreads))
        entry->setChecked(entry->data().toInt() == chosen);
    actions_.mutate->setText(QStringLiteral("&Mutate %1\u00a0%").arg(chosen));
    actions_.mutate->setToolTip(
        QStringLiteral("A variation of this sound, every setting moved by up to %1 %").arg(chosen));
}

void CMainWindow::showToolbar(bool on)
{
    toolBar_->setVisible(on);
    settings_.setValue(settings::ShowToolbar, on);
}

void CMainWindow::showWaveform(bool on)
{
    strip_->setVisible(on);
    settings_.setValue(settings::ShowWaveform, on);
}

void CMainWindow::setPlayOnChange(bool on)
{
    playOnChange_.setEnabled(on);
    settings_.setValue(settings::PlayOnChange, on);
}

// Every render of the window starts its noise afresh unless the user asks for the generator to
// run on, so what is played is what is copied, exported and rendered by the tool.
void CMainWindow::setFreshNoise(bool on)
{
    setNoiseStart(on ? NoiseStart::Continue : NoiseStart::Repeat);
    settings_.setValue(settings::FreshNoise, on);
}

// Compares values, not edits: undoing back to the saved set makes the document unchanged again.
bool CMainWindow::soundChanged() const { return !(soundParameters == savedSet_); }

} // namespace kalvitone
