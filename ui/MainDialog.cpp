// CMainDialog: construction, first show, the command tables, and the Clear, Exit, Help and
// Change >> commands.

#include "ui/MainDialog.h"

#include "model/ControlTable.h"
#include "model/SoundParameters.h"
#include "program/ProgramSound.h"
#include "resources/DialogTemplate.h"
#include "resources/MainWindowIds.h"
#include "ui/AppIcon.h"
#include "ui/CurveEditorDialog.h"
#include "ui/HelpDialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>

#include <iterator>

namespace kalvitone {

namespace {

CurveEditorLauncher curveEditorLauncher = &editCurveTable;

namespace Id = MainWindowId;

// The buttons of the commands on the sound as a whole, and the one object they call.
struct SoundCommandButton {
    int32_t id;
    void (*run)(SoundCommands& commands);
};

// clang-format off
constexpr SoundCommandButton soundCommandButtons[] = {
    { Id::Play,   [](SoundCommands& c) { c.play(); } },
    { Id::Replay, [](SoundCommands& c) { c.replay(); } },
    { Id::Stop,   [](SoundCommands& c) { c.stop(); } },
    { Id::Copy,   [](SoundCommands& c) { c.copy(); } },
    { Id::Export, [](SoundCommands& c) { c.exportAs(AudioFormat::Wave); } },
};
// clang-format on

} // namespace

void setCurveEditorLauncher(CurveEditorLauncher launcher) { curveEditorLauncher = launcher; }

// Every other push button and radio button of the window, and what it does. The check boxes go
// through the control table (model/ControlTable), which knows their fields.
const CommandTable<CMainDialog>::Entry CMainDialog::commandTable[] = {
    { Id::Clear, &CMainDialog::OnClear },
    { Id::Exit, &CMainDialog::OnExit },
    { Id::Help, &CMainDialog::OnHelp },
    { Id::Save, &CMainDialog::OnSave },
    { Id::Load, &CMainDialog::OnLoad },
    { Id::ChangeWave, &CMainDialog::OnChangeCurve },
    { Id::ChangeEnvelope, &CMainDialog::OnChangeCurve },
    { Id::ChangeFm, &CMainDialog::OnChangeCurve },
    { Id::Bits8, Id::Rate44kHz, &CMainDialog::OnRadioButton },        // "8 Bit" .. "44 kHz"
    { Id::ScaleX10, Id::ScaleX1000, &CMainDialog::OnFrequencyScale }, // "x10", "x100", "x1000"
};

CMainDialog::CMainDialog(QWidget* parent)
    : QDialog(parent), commands(this, [this] {
          InitControls();
          update();
      })
{
    built_ = buildDialog(*this, mainWindowTemplate(), &CMainDialog::attachPane, this);
    icon = applicationIcon();
    setWindowIcon(icon);

    connectCommands(built_, this, [this](int32_t id) {
        if (findCheckBox(id)) {
            OnCheckBox(id);
            return;
        }
        for (const SoundCommandButton& button : soundCommandButtons) {
            if (button.id == id) {
                button.run(commands);
                return;
            }
        }
        CommandTable<CMainDialog> { commandTable }.dispatch(*this, id);
    });
    for (auto it = built_.controls.cbegin(); it != built_.controls.cend(); ++it) {
        if (auto* bar = qobject_cast<CScrollRequestBar*>(it.value())) {
            connect(bar, &CScrollRequestBar::scrollRequested, this,
                    [this, bar](ScrollCode code, int track) { OnHScroll(bar, code, track); });
        }
    }
    if (!curveEditorLauncher) {
        for (int32_t id : { Id::ChangeWave, Id::ChangeEnvelope, Id::ChangeFm })
            built_.controls.value(id)->setEnabled(false);
    }
}

// The panes, members of this object, are destroyed right after this body (wave, envelope, FM);
// each stops playback and the first releases the last image.
CMainDialog::~CMainDialog() = default;

QWidget* CMainDialog::attachPane(int32_t id, QWidget*, void* context)
{
    auto* self = static_cast<CMainDialog*>(context);
    switch (id) {
    case Id::FmPane: return &self->fmPreview;
    case Id::EnvelopePane: return &self->envelopePreview;
    case Id::WavePane: return &self->wavePreview;
    default: return nullptr;
    }
}

void CMainDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window system bringing a minimised window back: the sound the
    // user is working on stays.
    if (event->spontaneous())
        return;
    soundParameters.resetToDefaults();
    wavePreview.table = &soundParameters.waveTable;
    envelopePreview.table = &soundParameters.envelopeTable;
    fmPreview.table = &soundParameters.fmTable;
    InitControls();
}

void CMainDialog::OnClear(int32_t)
{
    // Playback and the last image stay: a looping sound goes on.
    soundParameters.resetToDefaults();
    InitControls();
    update();
}

void CMainDialog::OnExit(int32_t) { reject(); }

void CMainDialog::reject()
{
    if (mayExit && !mayExit())
        return;
    QDialog::reject();
}

void CMainDialog::OnHelp(int32_t)
{
    CHelpDialog help(this);
    help.exec();
}

void CMainDialog::OnChangeCurve(int32_t id)
{
    if (!curveEditorLauncher)
        return;
    CurveTable* table = &soundParameters.waveTable;
    int32_t* flag = nullptr; // switched on while editing, so the editor's Play applies the curve
    int32_t flagBox = NoControlId;
    QString title = QStringLiteral("Edit Base Waveform");
    if (id == Id::ChangeEnvelope) {
        table = &soundParameters.envelopeTable;
        flag = &soundParameters.envelopeOn;
        flagBox = Id::EnvelopeOn;
        title = QStringLiteral("Edit Envelope");
    } else if (id == Id::ChangeFm) {
        table = &soundParameters.fmTable;
        flag = &soundParameters.fmOn;
        flagBox = Id::FmOn;
        title = QStringLiteral("Edit Frequency Modulation");
    }

    const int32_t before = flag ? *flag : 0;
    if (flag)
        *flag = 1;
    const int result = curveEditorLauncher(*table, title, this);
    if (result == QDialog::Accepted)
        update(); // the panes show the edited curve
    else if (flag)
        *flag = before;
    if (flag) {
        if (auto* box = built_.control<QCheckBox>(flagBox))
            box->setChecked(*flag != 0);
    }
}

} // namespace kalvitone
