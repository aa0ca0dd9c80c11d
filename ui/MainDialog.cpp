// CMainDialog: construction, first show, the command table, and the playback, output, Clear,
// Exit, Help and Change >> commands.

#include "ui/MainDialog.h"

#include "engine/RenderPipeline.h"
#include "model/ControlTable.h"
#include "model/SoundParameters.h"
#include "platform/FileDialogs.h"
#include "resources/DialogTemplate.h"
#include "ui/AppIcon.h"
#include "ui/CurveEditorDialog.h"
#include "ui/HelpDialog.h"
#include "ui/SaveTarget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>

#include <iterator>

namespace kalvitone {

namespace {

CurveEditorLauncher curveEditorLauncher = &editCurveTable;

// Identifiers of the window's command buttons.
namespace Command {
constexpr int32_t Play = 3, Replay = 21, Stop = 17, Copy = 10, Export = 6, Clear = 16, Exit = 2,
                  Help = 1065, Save = 14, Load = 12, ChangeWave = 1013, ChangeEnvelope = 1021,
                  ChangeFm = 1034;
}

} // namespace

void setCurveEditorLauncher(CurveEditorLauncher launcher) { curveEditorLauncher = launcher; }

// Every check box, radio button and push button of the window, and what it does.
const CMainDialog::CommandEntry CMainDialog::commandTable[] = {
    { Command::Play, Command::Play, &CMainDialog::OnPlay },
    { Command::Replay, Command::Replay, &CMainDialog::OnReplay },
    { Command::Stop, Command::Stop, &CMainDialog::OnStop },
    { Command::Copy, Command::Copy, &CMainDialog::OnCopy },
    { Command::Export, Command::Export, &CMainDialog::OnExport },
    { Command::Clear, Command::Clear, &CMainDialog::OnClear },
    { Command::Exit, Command::Exit, &CMainDialog::OnExit },
    { Command::Help, Command::Help, &CMainDialog::OnHelp },
    { Command::Save, Command::Save, &CMainDialog::OnSave },
    { Command::Load, Command::Load, &CMainDialog::OnLoad },
    { Command::ChangeWave, Command::ChangeWave, &CMainDialog::OnChangeCurve },
    { Command::ChangeEnvelope, Command::ChangeEnvelope, &CMainDialog::OnChangeCurve },
    { Command::ChangeFm, Command::ChangeFm, &CMainDialog::OnChangeCurve },
    { 1003, 1007, &CMainDialog::OnRadioButton },    // "8 Bit" .. "44 kHz"
    { 1200, 1202, &CMainDialog::OnFrequencyScale }, // "x10", "x100", "x1000"
    { 1030, 1030, &CMainDialog::OnCheckBox },       // envelope on
    { 1035, 1035, &CMainDialog::OnCheckBox },       // FM on
    { 1069, 1069, &CMainDialog::OnCheckBox },       // "Log"
    { 1071, 1071, &CMainDialog::OnCheckBox },       // "Auto"
    { 2000, 2007, &CMainDialog::OnCheckBox },       // harmonic rows
    { 1008, 1008, &CMainDialog::OnCheckBox },       // "Stereo"
    { 1061, 1061, &CMainDialog::OnCheckBox },       // "Filter"
    { 29, 29, &CMainDialog::OnCheckBox },           // "Boost"
    { 1046, 1046, &CMainDialog::OnCheckBox },       // "Distortion"
    { 37, 37, &CMainDialog::OnCheckBox },           // noise on
    { 1047, 1047, &CMainDialog::OnCheckBox },       // echo on
    { 27, 27, &CMainDialog::OnCheckBox },           // "Loop"
};

CMainDialog::CMainDialog(QWidget* parent) : QDialog(parent)
{
    built_ = buildDialog(*this, mainWindowTemplate(), &CMainDialog::attachPane, this);
    // The program's main window is a top-level window of its own, not a dialog of something
    // else: window managers list it, and it is never transient for another window.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    icon = applicationIcon();
    setWindowIcon(icon);

    connectCommands(built_, this, [this](int32_t id) { dispatchCommand(id); });
    for (auto it = built_.controls.cbegin(); it != built_.controls.cend(); ++it) {
        if (auto* bar = qobject_cast<CScrollRequestBar*>(it.value())) {
            connect(bar, &CScrollRequestBar::scrollRequested, this,
                    [this, bar](ScrollCode code, int track) { OnHScroll(bar, code, track); });
        }
    }
    if (!curveEditorLauncher) {
        for (int32_t id : { Command::ChangeWave, Command::ChangeEnvelope, Command::ChangeFm })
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
    case 1031: return &self->fmPreview;
    case 38: return &self->envelopePreview;
    case 1002: return &self->wavePreview;
    default: return nullptr;
    }
}

void CMainDialog::dispatchCommand(int32_t id)
{
    for (const CommandEntry& entry : commandTable) {
        if (id >= entry.firstId && id <= entry.lastId) {
            (this->*entry.handler)(id);
            return;
        }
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

void CMainDialog::OnPlay(int32_t) { renderSound(RenderMode::Play); }

void CMainDialog::OnReplay(int32_t) { replayLastImage(); }

void CMainDialog::OnStop(int32_t) { stopPlayback(); }

void CMainDialog::OnCopy(int32_t) { renderSound(RenderMode::Clipboard); }

void CMainDialog::OnExport(int32_t)
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.owner = this;
    request.title = "Export Wave File";
    request.filters = platform::waveFilters();
    request.longestPath = LongestSavePath;
    if (const auto path = chooseSaveTarget(request, ".wav"))
        renderSound(RenderMode::File, *path);
}

void CMainDialog::OnClear(int32_t)
{
    // Playback and the last image stay: a looping sound goes on.
    soundParameters.resetToDefaults();
    InitControls();
    update();
}

void CMainDialog::OnExit(int32_t) { reject(); }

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
    if (id == Command::ChangeEnvelope) {
        table = &soundParameters.envelopeTable;
        flag = &soundParameters.envelopeOn;
        flagBox = 1030;
        title = QStringLiteral("Edit Envelope");
    } else if (id == Command::ChangeFm) {
        table = &soundParameters.fmTable;
        flag = &soundParameters.fmOn;
        flagBox = 1035;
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
