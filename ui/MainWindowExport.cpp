// CMainWindow: the export settings (File > Export Settings), remembered between runs, and what
// the strip says of the last export.

#include "ui/MainWindow.h"

#include "ui/ExportSettingsDialog.h"
#include "ui/WaveformStrip.h"

#include <QSettings>

namespace kalvitone {

void CMainWindow::setExportSettings(const ExportSettings& settings)
{
    exportSettings_ = settings;
    exportSettings_.write(settings_);
}

void CMainWindow::editExportSettings()
{
    CExportSettingsDialog dialog(exportSettings_, this);
    if (dialog.exec() == QDialog::Accepted)
        setExportSettings(dialog.settings());
}

void CMainWindow::noteExport(const QString& levels)
{
    const QString applied = exportSettings_.describe();
    if (applied.isEmpty())
        strip_->setNote(QStringLiteral("last export: as rendered, no export settings"));
    else
        strip_->setNote(
            QStringLiteral("last export: %1%2")
                .arg(applied, levels.isEmpty() ? QString() : QStringLiteral(" (reached %1)").arg(levels)));
}

} // namespace kalvitone
