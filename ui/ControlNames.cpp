/*
 * Finds the accessible name, description and tooltip for the main window's controls and writes
 * them onto the built widgets. A name comes from the model's table, or failing that from the
 * template's caption; a description comes from the curve panes, or failing that from the switch
 * texts here. Each lookup answers with an empty string when it has nothing, and nameMainControls
 * then leaves that property of the widget untouched.
 */
#include "ui/ControlNames.h"

#include "model/ControlNames.h"
#include "model/SoundParameters.h"
#include "resources/DialogTemplate.h"
#include "resources/MainWindowIds.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

namespace kalvitone {

namespace {

// The arrow goes before the dots, because dots in front of it only become trailing once it is
// gone: "Pre&sets... >>" turns into "Presets... >>", "Presets..." and then "Presets".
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

// What each unlabelled "on" box switches, for its tooltip and its description.
QString switchDescription(int32_t id)
{
    namespace Id = MainWindowId;
    switch (id) {
    case Id::EnvelopeOn:
        return QStringLiteral("Switches the envelope on and off: when ticked, the envelope curve shapes the "
                              "sound's volume over its duration");
    case Id::FmOn:
        return QStringLiteral("Switches frequency modulation on and off: when ticked, the FM curve (or Auto) "
                              "bends the pitch between Min and Max");
    case Id::NoiseOn:
        return QStringLiteral("Switches the noise generator on and off: when ticked, noise is mixed into the "
                              "sound");
    case Id::EchoOn:
        return QStringLiteral("Switches the echo on and off: when ticked, the sound repeats after the echo "
                              "delay");
    default: break;
    }
    // Relies on the harmonics' boxes having consecutive identifiers. The text counts from one, so
    // HarmonicOn0 + 2 reads "harmonic 3".
    if (id >= Id::HarmonicOn0 && id < Id::HarmonicOn0 + HarmonicCount) {
        return QStringLiteral(
                   "Switches harmonic %1 on and off: when ticked, it adds its multiple of the base "
                   "frequency at its level")
            .arg(id - Id::HarmonicOn0 + 1);
    }
    return {};
}

} // namespace

QString mainControlName(int32_t id)
{
    if (const std::string name = controlName(id); !name.empty())
        return QString::fromStdString(name);
    for (const ControlTemplate& control : mainWindowTemplate().controls) {
        // Entries without an identifier of their own share NoControlId; asking for that value must
        // not return the first such entry's caption.
        if (control.id == id && control.id != NoControlId)
            return plainCaption(control.caption);
    }
    return {};
}

QString paneDescription(int32_t id)
{
    for (const CurvePane& pane : curvePanes()) {
        if (pane.paneId == id)
            return QString::fromUtf8(pane.description.data(), qsizetype(pane.description.size()));
    }
    return {};
}

QString mainControlDescription(int32_t id)
{
    const QString pane = paneDescription(id);
    return pane.isEmpty() ? switchDescription(id) : pane;
}

void nameMainControls(const BuiltDialog& built)
{
    for (auto it = built.controls.cbegin(); it != built.controls.cend(); ++it) {
        const QString name = mainControlName(it.key());
        if (!name.isEmpty())
            it.value()->setAccessibleName(name);
        if (const QString description = mainControlDescription(it.key()); !description.isEmpty())
            it.value()->setAccessibleDescription(description);
        // Only the switches get a tooltip here; a pane's text goes into its description alone.
        if (const QString switches = switchDescription(it.key()); !switches.isEmpty())
            it.value()->setToolTip(switches);
        if (qobject_cast<QScrollBar*>(it.value()) || qobject_cast<QRadioButton*>(it.value()))
            it.value()->setFocusPolicy(Qt::StrongFocus);
    }
}

} // namespace kalvitone
