// CMainWindow: the list of the sounds made or opened (SoundList, shown by CSoundListPanel in a
// panel beside the controls): what enters it, recalling an entry, and writing entries to a folder.

#include "ui/MainWindow.h"

#include "engine/RenderContext.h"
#include "files/SoundFile.h"
#include "output/MasterImage.h"
#include "platform/AudioEncoder.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "program/ProgramSound.h"
#include "ui/FileStem.h"
#include "ui/SoundCommands.h"
#include "ui/SoundList.h"
#include "ui/SoundListPanel.h"
#include "ui/WindowSettings.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <set>

namespace kalvitone {

namespace {

// The panel is shown at first when the screen has room for it beside the window.
constexpr int PanelWidth = 220;

// `stem`.wav in `folder`, or `stem (2)`.wav and so on when that file exists or was taken.
QString freeFileName(const QDir& folder, const QString& stem, const QString& extension,
                     std::set<QString>& taken)
{
    // A name is passed over when it was given out earlier in this run or is on disk. With the stem
    // Zap and an empty folder, the first call gives Zap.wav; the second finds that name in `taken`
    // at n = 1 and gives Zap (2).wav at n = 2.
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? stem + extension : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
        if (!taken.contains(name) && !QFileInfo::exists(folder.filePath(name))) {
            taken.insert(name);
            return name;
        }
    }
}

} // namespace

// Builds the list before the panel that refers to it, and the dock before showSounds() uses it.
// actions_.showSounds must exist by then, since the last steps set its check mark.
void CMainWindow::buildSoundList()
{
    soundList_ = std::make_unique<SoundList>(SoundList::defaultFile());
    const QString problem = soundList_->load();
    soundPanel_ = new CSoundListPanel(*soundList_);
    soundDock_ = new QDockWidget(QStringLiteral("Sounds"), this);
    soundDock_->setObjectName(QStringLiteral("sounds"));
    soundDock_->setFeatures(QDockWidget::DockWidgetClosable);
    soundDock_->setAllowedAreas(Qt::RightDockWidgetArea | Qt::LeftDockWidgetArea);
    soundDock_->setWidget(soundPanel_);
    soundPanel_->setFixedWidth(PanelWidth);
    addDockWidget(Qt::RightDockWidgetArea, soundDock_);
    // The signal also comes when the window itself is hidden or closed, which is no choice about
    // the dock, so it is ignored then. isHidden() is true only for a dock hidden explicitly, not
    // for one unseen because of its parent.
    connect(soundDock_, &QDockWidget::visibilityChanged, this, [this](bool) {
        if (!closing_ && isVisible())
            actions_.showSounds->setChecked(!soundDock_->isHidden());
    });
    connect(stripRefresh_.get(), &StripRefresh::shown, soundList_.get(), &SoundList::noteRender);
    connect(soundPanel_, &CSoundListPanel::recallRequested, this, &CMainWindow::recallSound);
    connect(soundPanel_, &CSoundListPanel::exportRequested, this, &CMainWindow::exportSounds);
    connect(soundList_.get(), &SoundList::writeFailed, this, [this](const QString& reason) {
        platform::showErrorMessage(this, "Could not keep the list of sounds!", reason.toStdString());
    });
    // Queued, so the box opens from the event loop and does not hold up the building of the
    // window; `problem` is captured by value because the local is gone by then.
    if (!problem.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, problem] { platform::showErrorMessage(this, problem.toStdString()); },
            Qt::QueuedConnection);

    // The width only decides when no choice is stored: a size hint of 900 needs 900 + 220 = 1120
    // available pixels. Without a screen the panel starts hidden.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool roomy = screen && screen->availableGeometry().width() >= sizeHint().width() + PanelWidth;
    const bool shown = settings_.value(settings::ShowSounds, roomy).toBool();
    actions_.showSounds->setChecked(shown);
    // This also stores the value, so what the screen's width decided at the first start counts as
    // the stored choice from then on.
    showSounds(shown);
}

void CMainWindow::showSounds(bool on)
{
    soundDock_->setVisible(on);
    settings_.setValue(settings::ShowSounds, on);
}

SoundList& CMainWindow::soundList() { return *soundList_; }
CSoundListPanel& CMainWindow::soundPanel() { return *soundPanel_; }

// Adds the current sound under `name`, except during recallSound(), where the sound comes from the
// list and would enter it a second time.
void CMainWindow::noteSoundMade(const QString& name)
{
    if (!recalling_)
        soundList_->add(soundParameters, name);
}

void CMainWindow::recallSound(uint64_t id)
{
    const SoundListEntry* entry = soundList_->find(id);
    if (!entry)
        return;
    // The flag covers just this call, so it works only for a noteSoundMade() that runs before
    // recall() returns.
    recalling_ = true;
    commands().recall(entry->set, entry->name);
    recalling_ = false;
}

// Writes the chosen entries one after another in list order. The first failure ends the export,
// and the files written before it stay in the folder.
void CMainWindow::exportSounds(bool starredOnly)
{
    std::vector<const SoundListEntry*> chosen;
    for (const SoundListEntry& entry : soundList_->entries())
        if (!starredOnly || entry.starred)
            chosen.push_back(&entry);
    // Checked before the folder is asked for, so nobody picks a folder for nothing.
    if (chosen.empty()) {
        platform::showErrorMessage(this, starredOnly ? "No sound of the list is starred."
                                                     : "The list of sounds is empty.");
        return;
    }
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Folder;
    request.owner = this;
    request.title = starredOnly ? "Export Starred Sounds to a Folder" : "Export All Sounds to a Folder";
    const std::optional<std::string> folderPath = platform::chooseFile(request);
    if (!folderPath)
        return;
    const QDir folder(QString::fromStdString(*folderPath));
    const OutputOptions options = exportSettings_.outputOptions(AudioFormat::Wave);
    const QString extension = QStringLiteral(".") + QString::fromLatin1(audioFormatExtension(options.format));
    std::set<QString> taken;
    QStringList written;
    RenderContext context;
    for (const SoundListEntry* entry : chosen) {
        const QString name =
            freeFileName(folder, fileStemOf(entry->name, QStringLiteral("sound")), extension, taken);
        // A fresh copy for each sound, because the title follows the final file name: Zap (2).wav
        // gets the title Zap (2).
        OutputOptions each = options;
        each.title = QFileInfo(name).completeBaseName().toStdString();
        const SoundFileResult result = writeSoundAs(
            entry->set, context, folder.filePath(name).toStdString(), each,
            [](const WaveImage& image, AudioFormat format, const std::string& tag) {
                return platform::encodeAudio(image, format, tag);
            },
            masterImage);
        // If the third of five sounds fails, the message says 2 of 5, since `written` holds only
        // finished files.
        if (!result.ok) {
            platform::showErrorMessage(this,
                                       QStringLiteral("Wrote %1 of %2 sounds to %3; %4 could not be written.")
                                           .arg(written.size())
                                           .arg(chosen.size())
                                           .arg(folder.path(), name)
                                           .toStdString(),
                                       result.problem);
            return;
        }
        written << name;
    }
    const QString applied = exportSettings_.describe(); // for sounds of either Loop
    // The last arg() call fills %3, %4 and %5 in one pass, so a percent sign and digit in a folder
    // or file name is not taken for a placeholder.
    platform::showInformationMessage(
        this, QStringLiteral("Wrote %1 %2 to %3%5: %4.")
                  .arg(written.size())
                  .arg(written.size() == 1 ? QStringLiteral("sound") : QStringLiteral("sounds"))
                  .arg(folder.path(), written.join(QStringLiteral(", ")),
                       applied.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(applied))
                  .toStdString());
}

} // namespace kalvitone
