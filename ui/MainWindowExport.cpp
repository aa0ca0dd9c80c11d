// CMainWindow: the export settings (File > Export Settings, Sound > Seamless Loops), remembered
// between runs, what Play with Loop plays under them, and what the strip says of the last export.

#include "ui/MainWindow.h"

#include "output/MasterImage.h"
#include "program/ProgramSound.h"
#include "program/RenderSound.h"
#include "ui/ExportSettingsDialog.h"
#include "ui/WaveformStrip.h"

#include <QAction>
#include <QSettings>

namespace kalvitone {

namespace {

// The seamless loop of a looping sound's image, in the image's own format: what an export of
// the sound with the seamless setting holds, so that the loop heard is the loop written.
std::unique_ptr<WaveImage> seamlessLoopImage(const WaveImage& image)
{
    OutputOptions options;
    options.mastering.seamlessLoop = true;
    MasterResult looped = masterImage(image, options);
    return looped.ok ? std::make_unique<WaveImage>(std::move(looped.file)) : nullptr;
}

} // namespace

void CMainWindow::setExportSettings(const ExportSettings& settings)
{
    exportSettings_ = settings;
    exportSettings_.write(settings_);
    applyExportSettings();
}

void CMainWindow::applyExportSettings()
{
    actions_.seamlessLoops->setChecked(exportSettings_.seamless);
    setLoopImageMaker(exportSettings_.seamless ? LoopImageMaker(seamlessLoopImage) : LoopImageMaker());
}

void CMainWindow::setSeamlessLoops(bool on)
{
    ExportSettings settings = exportSettings_;
    settings.seamless = on;
    setExportSettings(settings);
}

void CMainWindow::editExportSettings()
{
    CExportSettingsDialog dialog(exportSettings_, this);
    if (dialog.exec() == QDialog::Accepted)
        setExportSettings(dialog.settings());
}

void CMainWindow::noteExport(const QString& levels)
{
    const QString applied = exportSettings_.forSound(soundParameters).describe();
    if (applied.isEmpty())
        strip_->setNote(QStringLiteral("last export: as rendered, no export settings"));
    else
        strip_->setNote(
            QStringLiteral("last export: %1%2")
                .arg(applied, levels.isEmpty() ? QString() : QStringLiteral(" (reached %1)").arg(levels)));
}

} // namespace kalvitone
