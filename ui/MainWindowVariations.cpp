// CMainWindow: Sound > Make Variations...: a set of takes of the sound written into a folder
// under the export settings, the files and NAME.json kalvitone-render --variations writes for
// the same document and options (files/VariationFiles.h), with a progress dialog that can stop
// the run; the takes enter the list of sounds.

#include "ui/MainWindow.h"

#include "engine/RenderContext.h"
#include "files/VariationFiles.h"
#include "output/MasterImage.h"
#include "platform/AudioEncoder.h"
#include "platform/MessageBoxes.h"
#include "program/ProgramSound.h"
#include "ui/ControlLocks.h"
#include "ui/FileStem.h"
#include "ui/SoundCommands.h"
#include "ui/SoundList.h"
#include "ui/VariationsDialog.h"
#include "ui/WaveformStrip.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>

namespace kalvitone {

namespace {

// A set shorter than this to write shows no progress dialog.
constexpr int ProgressDelayMs = 400;

} // namespace

// Used for the dialog as well as for the run, so both derive the set's name in the same way.
QString CMainWindow::variationSetName()
{
    return fileStemOf(commands().suggestedBaseName(), QStringLiteral("sound"));
}

// The choices are stored before anything is written, so they are remembered even when the run is
// stopped or fails; a cancelled dialog stores nothing.
void CMainWindow::makeVariations()
{
    CVariationsDialog dialog(VariationChoices::read(settings_), variationSetName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const VariationChoices chosen = dialog.choices();
    chosen.write(settings_);
    writeVariations(chosen);
}

// Computes all takes first, then writes them as one set, and adds them to the list only after the
// whole set is written. Returns true only in that case. chosen.count must be at least 1, because
// the closing message names the first and last file.
bool CMainWindow::writeVariations(const VariationChoices& chosen)
{
    // A copy, because events are handled during the run: the takes, the written set and the
    // closing message all go by the sound as it was at the start.
    const SoundParameters original = soundParameters;
    const design::SetOptions set = chosen.setOptions(locks_->locks()); // locked parts stay as they are
    std::vector<VariationTake> takes;
    // Takes are numbered from 1, so take k sits at takes[k - 1]. The seed is asked for with the
    // same set and k as the take, which keeps the two matched.
    for (int32_t k = 1; k <= chosen.count; ++k) {
        const design::Variation take = design::takeOfSet(original, set, k);
        takes.push_back({ take.sound, design::seedOfTake(set, k), take.pitchSemitones, take.levelDb });
    }
    VariationRun run;
    run.folder = chosen.folder.toStdString();
    run.name = variationSetName().toStdString();
    run.output = exportSettings_.outputOptions(chosen.format);
    run.varyLevel = chosen.variesLevel();

    QProgressDialog progress(QStringLiteral("Making %1 variations of %2\u2026")
                                 .arg(chosen.count)
                                 .arg(QString::fromStdString(run.name)),
                             QStringLiteral("Stop"), 0, chosen.count, this);
    progress.setWindowTitle(QStringLiteral("Make Variations"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    // Starts the dialog's clock, from which ProgressDelayMs is measured.
    progress.setValue(0);
    RenderContext context;
    const VariationSetResult written = writeVariationSet(
        original, takes, run, context,
        [](const WaveImage& image, AudioFormat format, const std::string& title) {
            return platform::encodeAudio(image, format, title);
        },
        masterImage, gainOfImage,
        [&progress](const VariationStep& step) {
            // The step's index is one behind the bar: index 0 shows 1, and in a set of 8 index 7
            // shows 8, the bar's maximum.
            progress.setValue(int(step.index + 1));
            // The run occupies this thread, so a click on Stop arrives only when events are
            // handled here; the return value then passes it on to the writer.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    // Hides the dialog and stops its delay timer, so it cannot appear over the messages below.
    progress.reset();

    // Tested before `ok`, so a stopped run gets a note in the strip and no error box.
    if (written.cancelled) {
        strip_->setNote(QStringLiteral("Make Variations stopped; no file of the set was kept"));
        return false;
    }
    if (!written.ok) {
        platform::showErrorMessage(this, "Could not write the variations!",
                                   written.path + ": " + written.problem);
        return false;
    }
    // Relies on soundPaths having the order of `takes`; each take is listed under its file's name
    // without the extension.
    for (size_t k = 0; k < takes.size(); ++k)
        soundList_->add(takes[k].sound,
                        QFileInfo(QString::fromStdString(written.soundPaths[k])).completeBaseName());
    const QString applied = exportSettings_.forSound(original).describe();
    const QString first = QFileInfo(QString::fromStdString(written.soundPaths.front())).fileName();
    const QString last = QFileInfo(QString::fromStdString(written.soundPaths.back())).fileName();
    platform::showInformationMessage(
        this, QStringLiteral("Wrote %1 %2 of %3 to %4%5: %6, their documents and %3.json.")
                  .arg(takes.size())
                  .arg(takes.size() == 1 ? QStringLiteral("variation") : QStringLiteral("variations"))
                  .arg(QString::fromStdString(run.name), chosen.folder,
                       applied.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(applied),
                       takes.size() == 1 ? first : QStringLiteral("%1 to %2").arg(first, last))
                  .toStdString());
    return true;
}

} // namespace kalvitone
