/*
 * Carries export choices between the stored settings, the options handed to an export and a line
 * of text for the user. read and write share one set of keys and one table of format names, and an
 * absent key stands for an unset choice. outputOptions and describe take the loop flags as they
 * are, so a caller with a particular sound in hand applies forSound first to drop those it cannot
 * use.
 */
#include "ui/ExportSettings.h"

#include "model/SoundParameters.h"

#include <QLocale>
#include <QSettings>
#include <QStringList>

namespace kalvitone {

namespace {

const QString LoudnessKey = QStringLiteral("export/loudness");
const QString TruePeakKey = QStringLiteral("export/truePeak");
const QString TrimKey = QStringLiteral("export/trim");
const QString RateKey = QStringLiteral("export/rate");
const QString BitsKey = QStringLiteral("export/bits");
const QString LoopPointsKey = QStringLiteral("export/loopPoints");
const QString SeamlessKey = QStringLiteral("export/seamless");

struct FormatName {
    mastering::SampleFormat format;
    const char* name; // as --bits takes it
};
// write stores these names and read matches them exactly, so changing one makes values already
// stored under it unrecognised.
constexpr FormatName formatNames[] = {
    { mastering::SampleFormat::Unsigned8, "8" },
    { mastering::SampleFormat::Signed16, "16" },
    { mastering::SampleFormat::Signed24, "24" },
    { mastering::SampleFormat::Float32, "32f" },
};

// Gives no value when the key is absent or its content is not a number. A stored 0 is a real value
// and is returned as such.
std::optional<double> number(QSettings& settings, const QString& key)
{
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    return settings.contains(key) && ok ? std::optional<double>(value) : std::nullopt;
}

void store(QSettings& settings, const QString& key, const std::optional<double>& value)
{
    // An unset value removes the key; otherwise the next read would bring back the earlier choice.
    if (value)
        settings.setValue(key, *value);
    else
        settings.remove(key);
}

} // namespace

OutputOptions ExportSettings::outputOptions(AudioFormat format, const std::string& title) const
{
    OutputOptions options;
    options.format = format;
    options.title = title;
    options.mastering.levels.loudnessLufs = loudnessLufs;
    options.mastering.levels.truePeakDbtp = truePeakDbtp;
    options.mastering.trimDb = trimDb;
    options.mastering.rate = rate;
    // Wave takes any sample format, FLAC any but 32-bit float. In other cases options.sampleFormat
    // keeps its default and the choice is passed over without an error.
    const bool held = format == AudioFormat::Wave ||
                      (format == AudioFormat::Flac && sampleFormat != mastering::SampleFormat::Float32);
    if (held)
        options.sampleFormat = sampleFormat;
    options.loopPoints = loopPoints;
    options.mastering.seamlessLoop = seamless;
    return options;
}

// Lists only what is set, so the result can be empty. The English locale fixes the digit grouping
// whatever the user's own: a rate of 48000 reads "48,000 Hz". Loudness of -14 reads "-14.0 LUFS".
QString ExportSettings::describe() const
{
    QStringList parts;
    if (loudnessLufs)
        parts << QStringLiteral("%1 LUFS").arg(*loudnessLufs, 0, 'f', 1);
    if (truePeakDbtp)
        parts << QStringLiteral("true peak %1 dBTP").arg(*truePeakDbtp, 0, 'f', 1);
    if (trimDb)
        parts << QStringLiteral("trim %1 dB").arg(*trimDb, 0, 'f', 0);
    if (rate)
        parts << QStringLiteral("%1 Hz").arg(QLocale(QLocale::English).toString(*rate));
    // Float is worded separately because its stored name, "32f", would read "32f-bit".
    for (const FormatName& entry : formatNames)
        if (sampleFormat == entry.format)
            parts << (entry.format == mastering::SampleFormat::Float32
                          ? QStringLiteral("32-bit float")
                          : QStringLiteral("%1-bit").arg(entry.name));
    if (loopPoints)
        parts << QStringLiteral("loop points");
    if (seamless)
        parts << QStringLiteral("seamless loops");
    return parts.join(QStringLiteral(", "));
}

// Works on a copy, so the user's loop choices survive for the next sound that does loop.
ExportSettings ExportSettings::forSound(const SoundParameters& sound) const
{
    ExportSettings held = *this;
    if (!sound.loopOn) {
        held.loopPoints = false;
        held.seamless = false;
    }
    return held;
}

ExportSettings ExportSettings::read(QSettings& settings)
{
    ExportSettings s;
    s.loudnessLufs = number(settings, LoudnessKey);
    s.truePeakDbtp = number(settings, TruePeakKey);
    s.trimDb = number(settings, TrimKey);
    // A rate below 1 counts as unset; a fraction is cut off, so 44100.7 becomes 44100.
    if (const std::optional<double> rate = number(settings, RateKey); rate && *rate >= 1)
        s.rate = int32_t(*rate);
    const QString bits = settings.value(BitsKey).toString();
    // A missing or unknown name matches no entry and leaves the default format.
    for (const FormatName& entry : formatNames)
        if (bits == QLatin1String(entry.name))
            s.sampleFormat = entry.format;
    s.loopPoints = settings.value(LoopPointsKey, false).toBool();
    s.seamless = settings.value(SeamlessKey, false).toBool();
    return s;
}

void ExportSettings::write(QSettings& settings) const
{
    store(settings, LoudnessKey, loudnessLufs);
    store(settings, TruePeakKey, truePeakDbtp);
    store(settings, TrimKey, trimDb);
    store(settings, RateKey, rate ? std::optional<double>(*rate) : std::nullopt);
    // Removed before the search, so that a format without an entry leaves no earlier name behind.
    settings.remove(BitsKey);
    for (const FormatName& entry : formatNames)
        if (sampleFormat == entry.format)
            settings.setValue(BitsKey, QString::fromLatin1(entry.name));
    settings.setValue(LoopPointsKey, loopPoints);
    settings.setValue(SeamlessKey, seamless);
}

} // namespace kalvitone
