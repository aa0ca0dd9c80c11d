// SoundCommands: playback, output and the sounds that come whole.

#include "ui/SoundCommands.h"

#include "design/Categories.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "design/StarterSounds.h"
#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"
#include "files/FileIo.h"
#include "files/SoundFile.h"
#include "output/MasterImage.h"
#include "output/SoundOutput.h"
#include "platform/AudioEncoder.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "program/ProgramSound.h"
#include "program/RenderSound.h"
#include "ui/DocumentFile.h"
#include "ui/FileCommands.h"
#include "ui/QuietPlay.h"
#include "ui/SaveTarget.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <utility>

namespace kalvitone {

QString categoryTitle(const design::Category& category)
{
    QString text = QString::fromUtf8(category.name.data(), qsizetype(category.name.size()));
    // An empty text has no first character to index.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

SoundCommands::SoundCommands(QWidget* owner, std::function<void()> showSet)
    : owner_(owner), showSet_(std::move(showSet))
{
}

void SoundCommands::play()
{
    // Stored before the signal, so that a receiver of rendered() can ask lastPlayFailed() about
    // this very play.
    lastPlayFailed_ = playWatched([] { renderSound(RenderMode::Play); }).has_value();
    emit rendered(true);
}

void SoundCommands::replay()
{
    replayLastImage();
    emit replayed();
}

void SoundCommands::stop()
{
    stopPlayback();
    emit stopped();
}

void SoundCommands::copy()
{
    renderSound(RenderMode::Clipboard);
    emit rendered(false);
}

// A plain Wave export goes through the render's own file delivery; the other formats, and Wave
// under options that master the sound or add loop points, render the same image (it becomes the
// last image, as Wave's does) and write it through the one route to a file (files/SoundFile.h),
// encoded in this process, with Wave's message when the file cannot be written. Both keep the
// image as lastImage for Replay: the file is written from a copy. The loop choices hold for the
// sound only when its Loop is on (optionsForSound).
void SoundCommands::exportAs(AudioFormat format)
{
    const char* dialogTitle = format == AudioFormat::Wave   ? "Export Wave File"
                              : format == AudioFormat::Flac ? "Export FLAC File"
                                                            : "Export Ogg Vorbis File";
    // Includes the dot, because completeFileName appends the extension as it is.
    const std::string extension = std::string(".") + audioFormatExtension(format);
    platform::FileDialogRequest request = fileDialogRequest(owner_, platform::FileDialogKind::Save,
                                                            dialogTitle, platform::audioFilters(format));
    if (const QString name = suggestedBaseName(); !name.isEmpty())
        request.suggestedName = name.toStdString() + extension;
    const std::optional<std::string> path = chooseSaveTarget(request, extension);
    if (!path)
        return;

    // Taken from the path after chooseSaveTarget has completed it, without folder and extension:
    // "/tmp/laser-42.ogg" gives "laser-42".
    const std::string title =
        std::filesystem::path(*path).stem().string(); // the tags' title: the file's name
    OutputOptions output;
    output.format = format;
    output.title = title;
    if (exportOptions)
        output = optionsForSound(exportOptions(format, title), soundParameters);
    // Only a Wave file whose samples stay as rendered and that carries no loop points takes the
    // direct route; any one of the other choices sends the export through writeImageAs below.
    if (format == AudioFormat::Wave && !output.changesSamples() && !output.loopPoints) {
        renderSound(RenderMode::File, *path);
        emit rendered(false);
        if (lastImage && pathExists(*path))
            emit exported(QString());
        return;
    }
    renderSound(RenderMode::ImageOnly);
    // Leaves before rendered() is emitted, since receivers of that signal may expect a last image
    // to show.
    if (!lastImage)
        return; // out of memory: nothing was rendered
    emit rendered(false);
    // The encoder and the mastering step are handed in as functions, and the result tells which
    // step failed, so that the message below can tell a sound that would not encode from a file
    // that could not be written.
    const SoundFileResult written = writeImageAs(
        *lastImage, *path, output,
        [](const WaveImage& image, AudioFormat encoded, const std::string& tag) {
            return platform::encodeAudio(image, encoded, tag);
        },
        masterImage);
    if (!written.ok) {
        platform::showErrorMessage(owner_,
                                   written.failedStep == SoundFileStep::Encode
                                       ? "Could not encode the sound!"
                                       : "Could not open the write file!",
                                   written.problem);
        return;
    }
    // Stays empty unless the write measured levels and the loudness is a finite number; silence,
    // for instance, has no finite loudness to print.
    QString levels;
    if (written.levels && std::isfinite(written.levels->after.integratedLufs))
        levels = QStringLiteral("%1 LUFS, true peak %2 dBTP")
                     .arg(written.levels->after.integratedLufs, 0, 'f', 1)
                     .arg(written.levels->after.truePeakDbtp, 0, 'f', 1);
    emit exported(levels);
}

// Draws a seed and remembers it in lastSeed_. The upper bound of bounded() is exclusive, hence
// 999999 as the largest random seed. Callers build the sound's name from lastSeed_, so they must
// call this first; a second call in the same command would give the sound a name that does not
// match its seed.
uint64_t SoundCommands::nextSeed()
{
    lastSeed_ = seedSource ? seedSource() : QRandomGenerator::global()->bounded(1, 1000000);
    return lastSeed_;
}

// The document's name is asked for at each call and wins when it is not empty; madeName_ is the
// fallback, so a sound made in an unnamed document still gets a name.
QString SoundCommands::suggestedBaseName() const
{
    if (documentBaseName) {
        if (const QString name = documentBaseName(); !name.isEmpty())
            return name;
    }
    return madeName_;
}

// The value must equal one of MutateSpreads; it is not rounded to the nearest. 20 is kept, while
// 25 gives DefaultMutateSpread, 10.
void SoundCommands::setMutateSpread(int percent)
{
    const bool offered =
        std::find(std::begin(MutateSpreads), std::end(MutateSpreads), percent) != std::end(MutateSpreads);
    mutateSpread_ = offered ? percent : DefaultMutateSpread;
}

// The common end of every command that replaces the sound, and its order matters. The set and both
// names are stored first, so that showSet_ and the receivers of soundReplaced() already find the
// new sound. The signal comes before play(), so the change is announced before rendered() reports
// its image, and play() renders the soundParameters stored here.
void SoundCommands::replaceSound(const SoundParameters& set, const QString& stepName,
                                 const QString& soundName, const QString& baseName, const QString& listName)
{
    soundParameters = set;
    madeName_ = baseName;
    listName_ = listName.isEmpty() ? baseName : listName;
    if (showSet_)
        showSet_();
    emit soundReplaced(stepName, soundName);
    play();
}

// With the category "laser" and seed 42 the step and the sound are called "Laser" and the
// suggested file name is "laser-42". The set is made in a statement of its own, so that lastSeed_
// holds its seed when the name is put together.
void SoundCommands::generate(const design::Category& category)
{
    const QString name = categoryTitle(category);
    const SoundParameters set = design::generateSound(category, nextSeed());
    replaceSound(set, name, name, QStringLiteral("%1-%2").arg(name.toLower()).arg(lastSeed_));
}

const design::LockSet& SoundCommands::keptParts() const
{
    // An empty set that lives for the rest of the run, so that a reference can be returned even
    // while locks is null.
    static const design::LockSet none;
    return locks ? *locks : none;
}

void SoundCommands::randomize()
{
    // The present sound goes in as well, as the source of the parts that the locks keep.
    const SoundParameters set = design::randomizeSound(nextSeed(), soundParameters, keptParts());
    replaceSound(set, QStringLiteral("Randomize"), QStringLiteral("Random"),
                 QStringLiteral("random-%1").arg(lastSeed_));
}

// Varies the present sound and keeps its base name, so names do not pile up: "laser-42" mutated
// with seed 7 is listed as "laser-42 mutated 7", and mutating that with seed 9 gives "laser-42
// mutated 9". A sound without a name is listed as "sound mutated 7", but its base name stays
// empty.
void SoundCommands::mutate()
{
    const SoundParameters set = design::mutateSound(soundParameters, mutateSpread_, nextSeed(), keptParts());
    const QString made = madeName_.isEmpty() ? QStringLiteral("sound") : madeName_;
    // The no-break space keeps the number and its percent sign on one line. The empty sound name
    // marks a variation to the receivers of soundReplaced().
    replaceSound(set, QStringLiteral("Mutate %1\u00a0%").arg(mutateSpread_), QString(), madeName_,
                 QStringLiteral("%1 mutated %2").arg(made).arg(lastSeed_));
}

void SoundCommands::openLibrarySound(const design::StarterEntry& entry)
{
    // The document is read into a copy, so soundParameters is untouched when the read does not end
    // in Applied.
    SoundParameters set = soundParameters;
    if (readDocumentFile(owner_, entry.path.string(), set) != DocumentFileRead::Applied)
        return;
    const QString name = QString::fromStdString(entry.name);
    replaceSound(set, name, name, name);
}

void SoundCommands::recall(const SoundParameters& set, const QString& name)
{
    replaceSound(set, QStringLiteral("Recall %1").arg(name), name, name);
}

void SoundCommands::copyAsText()
{
    if (!platform::copyTextToClipboard(soundToText(soundParameters)))
        platform::showErrorMessage(owner_, "Could not open clipboard!");
}

void SoundCommands::pasteSound()
{
    const std::optional<std::string> text = platform::clipboardText();
    if (!text) {
        platform::showErrorMessage(owner_, "Could not open clipboard!");
        return;
    }
    openSoundText(*text, QStringLiteral("Paste Sound"));
}

bool SoundCommands::openSoundText(const std::string& text, const QString& stepName)
{
    // A JSON document is told by its "{"; everything else is read as a text, whose reader says
    // what is wrong with anything that is not one. Either holds a whole document, read as Load
    // reads one.
    SoundParameters set = soundParameters;
    const std::string_view view(text);
    // Leading white space is skipped, so "\n {" still counts as JSON. A text of nothing but white
    // space gives npos, which must be tested before view[first] and sends the text to the text
    // reader for its message.
    const size_t first = view.find_first_not_of(" \t\r\n");
    const DocumentReadResult read = first != std::string_view::npos && view[first] == '{'
                                        ? readSoundJson(view, set)
                                        : readSoundText(view, set);
    if (!read.ok) {
        platform::showErrorMessage(owner_, "Not a sound text!", read.problem);
        return false;
    }
    // A pasted sound has no name of its own. Both names are cleared with it, so that
    // suggestedBaseName() does not offer the name of the sound that was replaced.
    replaceSound(set, stepName, QString(), QString());
    return true;
}

} // namespace kalvitone
