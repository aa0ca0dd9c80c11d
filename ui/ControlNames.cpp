#include "ui/ControlNames.h"

#include "model/SoundParameters.h"
#include "resources/DialogTemplate.h"
#include "resources/MainWindowIds.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

namespace kalvitone {

namespace {

struct NamedControl {
    int32_t id;
    const char* name;
};

// Scroll bars, unlabelled check boxes and panes; the harmonic rows follow from their row.
namespace Id = MainWindowId;

// clang-format off
constexpr NamedControl ownNames[] = {
    { Id::BaseFrequencyBar, "Base frequency" },   { Id::DurationBar, "Duration" },
    { Id::FmMinBar, "FM minimum" },               { Id::FmMaxBar, "FM maximum" },
    { Id::FmAutoRateBar, "FM Auto rate" },        { Id::FmAutoRangeBar, "FM Auto range" },
    { Id::VolumeBar, "Volume" },                  { Id::StereoDirectionBar, "Stereo direction" },
    { Id::OutputFilterBar, "Output filter" },     { Id::NoiseMixBar, "Noise mix" },
    { Id::NoiseRateBar, "Noise rate" },           { Id::NoiseFilterBar, "Noise filter" },
    { Id::EchoCountBar, "Echo count" },           { Id::EchoDelayBar, "Echo delay" },
    { Id::EchoMixBar, "Echo mix" },               { Id::EnvelopeOn, "Envelope on" },
    { Id::FmOn, "FM on" },                        { Id::NoiseOn, "Noise on" },
    { Id::EchoOn, "Echo on" },                    { Id::WavePane, "Base waveform curve" },
    { Id::EnvelopePane, "Envelope curve" },       { Id::FmPane, "FM curve" },
    { Id::ChangeWave, "Change base waveform" },   { Id::ChangeEnvelope, "Change envelope" },
    { Id::ChangeFm, "Change FM curve" },
};
// clang-format on

// clang-format off
constexpr NamedControl panes[] = {
    { Id::WavePane, "One period of the base waveform; Change opens it in the curve editor." },
    { Id::EnvelopePane, "The loudness over the length of the sound; Change opens it in the curve editor." },
    { Id::FmPane, "The pitch over the length of the sound, between FM minimum and maximum; Change opens it in the curve editor." },
};
// clang-format on

QString harmonicName(int32_t id)
{
    struct Row {
        int32_t first;
        const char* what;
    };
    for (const Row row : { Row { Id::HarmonicOn0, "on" }, Row { Id::HarmonicMultiplierBar0, "multiple" },
                           Row { Id::HarmonicVolumeBar0, "level" } }) {
        if (id >= row.first && id < row.first + HarmonicCount)
            return QStringLiteral("Harmonic %1 %2").arg(id - row.first + 1).arg(QLatin1String(row.what));
    }
    return {};
}

QString plainCaption(const char* caption)
{
    QString text = QString::fromUtf8(caption);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String(" >>")))
        text.chop(3);
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

QString mainControlName(int32_t id)
{
    for (const NamedControl& entry : ownNames) {
        if (entry.id == id)
            return QString::fromUtf8(entry.name);
    }
    if (QString name = harmonicName(id); !name.isEmpty())
        return name;
    for (const ControlTemplate& control : mainWindowTemplate().controls) {
        if (control.id == id && control.id != NoControlId)
            return plainCaption(control.caption);
    }
    return {};
}

QString paneDescription(int32_t id)
{
    for (const NamedControl& entry : panes) {
        if (entry.id == id)
            return QString::fromUtf8(entry.name);
    }
    return {};
}

void nameMainControls(const BuiltDialog& built)
{
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        const QString name = mainControlName(it.key());
        if (!name.isEmpty())
            it.value()->setAccessibleName(name);
        const QString description = paneDescription(it.key());
        if (!description.isEmpty())
            it.value()->setAccessibleDescription(description);
        if (qobject_cast<QScrollBar*>(it.value()) || qobject_cast<QRadioButton*>(it.value()))
            it.value()->setFocusPolicy(Qt::StrongFocus);
    }
}

} // namespace kalvitone
