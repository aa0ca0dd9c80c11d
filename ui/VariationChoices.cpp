/*
 * Stores the choices under six QSettings keys, reads them back through the same keys, and hands
 * the drawing part of them on as SetOptions. Reading starts from a default-constructed value, so a
 * missing key leaves that field at its default. Numbers with a limit are clamped on the way in,
 * while writing stores the fields as they stand.
 */
#include "ui/VariationChoices.h"

#include <QSettings>

#include <algorithm>

namespace kalvitone {

namespace {

const QString CountKey = QStringLiteral("variations/count");
const QString PitchKey = QStringLiteral("variations/pitch");
const QString LevelKey = QStringLiteral("variations/level");
const QString SeedKey = QStringLiteral("variations/seed");
const QString FolderKey = QStringLiteral("variations/folder");
const QString FormatKey = QStringLiteral("variations/format");

} // namespace

design::SetOptions VariationChoices::setOptions(const design::LockSet& locks) const
{
    design::SetOptions options;
    options.pitchRange = pitchSemitones;
    options.levelRange = levelDb;
    options.seed = seed;
    options.locks = locks;
    return options;
}

VariationChoices VariationChoices::read(QSettings& settings)
{
    VariationChoices c;
    // Text that is no number converts to 0, so it gives 1 take and not the default 8; a stored
    // 5000 gives 999.
    c.count = std::clamp(settings.value(CountKey, c.count).toInt(), 1, MaxCount);
    c.pitchSemitones =
        std::clamp(settings.value(PitchKey, c.pitchSemitones).toDouble(), 0.0, design::MaxPitchRange);
    c.levelDb = std::clamp(settings.value(LevelKey, c.levelDb).toDouble(), 0.0, design::MaxLevelRange);
    c.seed = settings.value(SeedKey, quint64(c.seed)).toULongLong();
    c.folder = settings.value(FolderKey).toString();
    const QString format = settings.value(FormatKey).toString();
    // The format is kept as its file extension; an unknown or missing one matches nothing and
    // leaves Wave.
    for (const AudioFormat f : { AudioFormat::Wave, AudioFormat::Flac, AudioFormat::OggVorbis })
        if (format == QLatin1String(audioFormatExtension(f)))
            c.format = f;
    return c;
}

void VariationChoices::write(QSettings& settings) const
{
    settings.setValue(CountKey, count);
    settings.setValue(PitchKey, pitchSemitones);
    settings.setValue(LevelKey, levelDb);
    settings.setValue(SeedKey, quint64(seed));
    settings.setValue(FolderKey, folder);
    settings.setValue(FormatKey, QString::fromLatin1(audioFormatExtension(format)));
}

} // namespace kalvitone
