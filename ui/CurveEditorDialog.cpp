// CCurveEditorDialog: construction, showing, the drag, the command table and the commands.

#include "ui/CurveEditorDialog.h"

#include "files/FileIo.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "program/RenderSound.h"
#include "resources/CurveEditorIds.h"
#include "resources/DialogTemplate.h"
#include "ui/EditorState.h"
#include "ui/FileCommands.h"
#include "ui/PresetDialog.h"
#include "ui/SaveTarget.h"
#include "ui/TableFile.h"

#include <QMouseEvent>
#include <QRadioButton>
#include <QShowEvent>

namespace kalvitone {

namespace {

namespace Id = CurveEditorId;

// The resolution radio buttons, x8 to x64, and the handle counts they stand for.
struct ResolutionButton {
    int32_t id;
    int32_t handles;
};
// Read in both directions: showResolution finds the button for a handle count, OnResolution the
// count for a button.
constexpr ResolutionButton resolutionButtons[] = {
    { Id::ResolutionX8, 8 }, { Id::ResolutionX16, 16 }, { Id::ResolutionX32, 32 }, { Id::ResolutionX64, 64 }
};

std::string tableOverwriteQuestion(const std::string& path)
{
    return "Do you wish to write over the file '" + path + "'?";
}

platform::FileDialogRequest tableFileRequest(QWidget* owner, platform::FileDialogKind kind)
{
    return fileDialogRequest(owner, kind,
                             kind == platform::FileDialogKind::Save ? "Save Table" : "Load Table",
                             platform::tableFilters());
}

} // namespace

// The last entry covers a range of identifiers with one handler, which tells the buttons apart by
// the identifier it receives. A resolution button added outside X8 to X64 would not reach it.
const CommandTable<CCurveEditorDialog>::Entry CCurveEditorDialog::commandTable[] = {
    { Id::Ok, &CCurveEditorDialog::OnOk },
    { Id::Cancel, &CCurveEditorDialog::OnCancel },
    { Id::Restore, &CCurveEditorDialog::OnRestore },
    { Id::Smooth, &CCurveEditorDialog::OnSmooth },
    { Id::Normalize, &CCurveEditorDialog::OnNormalize },
    { Id::Presets, &CCurveEditorDialog::OnPresets },
    { Id::Play, &CCurveEditorDialog::OnPlay },
    { Id::Save, &CCurveEditorDialog::OnSaveTable },
    { Id::Load, &CCurveEditorDialog::OnLoadTable },
    { Id::ResolutionX8, Id::ResolutionX64, &CCurveEditorDialog::OnResolution }, // "x8" .. "x64"
};

CCurveEditorDialog::CCurveEditorDialog(QWidget* parent) : QDialog(parent)
{
    built_ = buildDialog(*this, curveEditorTemplate(), &CCurveEditorDialog::attachCanvas, this);
    // The canvas is a pane to the layout, but the keyboard edits its handles too (Tab reaches it
    // after the other controls).
    canvas.setFocusPolicy(Qt::StrongFocus);
    // Needs the controls that buildDialog has just put into built_, so it has to come after it.
    connectCommands(built_, this, CommandTable<CCurveEditorDialog> { commandTable });
}

// The canvas, a member, is destroyed right after this body: playback stops and the last image
// is released whatever ended the editor.
CCurveEditorDialog::~CCurveEditorDialog() = default;

// Called back by buildDialog, with the dialog itself as `context`. The canvas it hands out is a
// member, not a heap object: it is destroyed before the QDialog base deletes its remaining
// children, and so is not deleted twice.
QWidget* CCurveEditorDialog::attachCanvas(int32_t id, QWidget*, void* context)
{
    return id == Id::Canvas ? &static_cast<CCurveEditorDialog*>(context)->canvas : nullptr;
}

// Edits `target` in place, so changes are in the caller's table while the editor is still open.
// The members are set before exec because showEvent reads the table and the title, and the backup
// must be taken before the first edit. Any result but Accepted, closing the window included,
// copies the backup over the table.
int CCurveEditorDialog::editTable(CurveTable* target, const QString& caption)
{
    table = target;
    backup = *target;
    title = caption;
    const int result = exec();
    // The dialog can close with the button still down, by Escape for instance, and the release may
    // then never arrive here.
    endDrag();
    if (result != QDialog::Accepted)
        *table = backup;
    return result;
}

void CCurveEditorDialog::showResolution()
{
    for (const ResolutionButton& button : resolutionButtons) {
        if (auto* radio = built_.control<QRadioButton>(button.id))
            radio->setChecked(button.handles == editResolution);
    }
}

void CCurveEditorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window returns; the
    // setup is needed only when the program itself shows the dialog.
    if (event->spontaneous())
        return;
    canvas.table = table;
    setWindowTitle(title);
    showResolution();
}

void CCurveEditorDialog::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // QWidget's own handler marks the event as ignored, so accepting it has to follow the base
    // call.
    event->accept();
    if (event->button() != Qt::LeftButton || dragging)
        return;
    // The event's position is relative to the dialog, while hitTest expects screen pixels.
    const QPoint screen = mapToGlobal(event->position().toPoint());
    if (!canvas.hitTest(screen.x(), screen.y()))
        return;
    dragging = 1;
    setCursor(Qt::CrossCursor);
    canvas.holdCursorOnLine(screen);
}

void CCurveEditorDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging) {
        // Only the row counts: the cursor is held on the handle's column.
        canvas.dragTo(event->position().toPoint().y());
        // Comes after the row has been used. With the line at column 300, a mouse at (310, 200)
        // drags to row 200 and is then put back at (300, 200), provided that row lies on the
        // canvas.
        canvas.holdCursorOnLine(event->globalPosition().toPoint());
    }
    QDialog::mouseMoveEvent(event);
}

void CCurveEditorDialog::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        endDrag();
}

// Does nothing when no drag is running, so both the button's release and editTable may call it.
void CCurveEditorDialog::endDrag()
{
    if (!dragging)
        return;
    canvas.releaseCursor();
    dragging = 0;
    setCursor(Qt::ArrowCursor);
}

void CCurveEditorDialog::redrawWindow()
{
    update();
    canvas.update();
}

void CCurveEditorDialog::OnOk(int32_t) { accept(); }

void CCurveEditorDialog::OnCancel(int32_t) { reject(); }

// Returns to the state at opening while the editor stays open. The backup is left unchanged, so
// this can be repeated, and Cancel still works afterwards.
void CCurveEditorDialog::OnRestore(int32_t)
{
    *table = backup;
    redrawWindow();
}

void CCurveEditorDialog::OnSmooth(int32_t)
{
    table->smooth();
    redrawWindow();
}

void CCurveEditorDialog::OnNormalize(int32_t)
{
    table->normalize();
    redrawWindow();
}

void CCurveEditorDialog::OnPresets(int32_t)
{
    CPresetDialog presets(this);
    if (presets.choosePreset(table) == QDialog::Accepted)
        redrawWindow();
}

void CCurveEditorDialog::OnPlay(int32_t) { renderSound(RenderMode::Play); }

void CCurveEditorDialog::OnSaveTable(int32_t)
{
    const std::optional<std::string> path = chooseSaveTarget(
        tableFileRequest(this, platform::FileDialogKind::Save), ".tbl", tableOverwriteQuestion);
    if (!path)
        return;
    // The whole table is serialized into memory first; writeOrReport then gets the finished bytes.
    std::vector<uint8_t> stream;
    table->writeStream(stream);
    writeOrReport(this, *path, stream);
}

void CCurveEditorDialog::OnLoadTable(int32_t)
{
    const std::optional<std::string> path =
        platform::chooseFile(tableFileRequest(this, platform::FileDialogKind::Open));
    if (!path)
        return;
    // A file that could not be opened leaves the window as it is.
    if (loadTableFile(this, *path, *table) != TableLoad::Unreadable)
        redrawWindow();
}

// Changes only how many handles the curve is edited with, not the table's values. After going from
// 64 handles to 16, a selected handle 40 is out of range: the canvas draws no white square for it
// until its next focus or key press clamps the selection to 15.
void CCurveEditorDialog::OnResolution(int32_t id)
{
    for (const ResolutionButton& button : resolutionButtons) {
        if (button.id == id)
            editResolution = button.handles;
    }
    showResolution();
    canvas.update();
}

int editCurveTable(CurveTable& table, const QString& title, QWidget* owner)
{
    // A new editor serves each call. By the time it returns, the table holds either the accepted
    // edits or its earlier contents.
    CCurveEditorDialog editor(owner);
    return editor.editTable(&table, title);
}

} // namespace kalvitone
