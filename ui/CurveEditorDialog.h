#pragma once
// CCurveEditorDialog: the modal curve editor (template 34) for one live CurveTable: the base
// waveform, the envelope or the FM curve. The user drags the handles of the canvas up and down
// (8, 16, 32 or 64 of them, the process-wide editResolution), smooths, normalises, puts back the
// opening state, picks a preset, listens to the sound with the edit in place, and saves or
// loads the curve as a table file (one 264-byte curve stream).
//
// The editor works on the live table, so Play >> renders the edit; it keeps a copy taken when
// editing starts and puts it back unless the window ends with OK (Cancel, Escape and the close
// box all restore the table exactly). Destroying the editor destroys its canvas, a curve preview
// pane, which stops playback and releases the last wave image.
//
// Table files: Save... writes atomically (a failed write keeps the old file and is reported with
// its reason), so a file written over is exactly the 264-byte stream afterwards, also when it was
// longer. When no file of the chosen path can be written over, trailing blanks are removed and
// ".tbl" is added if the file's own name (not its folders) has no "."; an existing file is only
// written over after the question "Do you wish to write over the file '<path>'?". Load... reads
// the first 264 bytes of the file, so a sound document (the "*.kvt" filter) gives its first
// curve stream, the base waveform, converted to the table's kind.
//
// A drag: a press no more than 6 pixels from a handle, horizontally and vertically, starts it
// with the cross cursor; each move sets the handle from the mouse's row alone and refills the
// stretches to the neighbouring handles, and the cursor is kept on the handle's column where
// the platform allows it; the release ends it and restores the arrow. The mouse stays with the editor for the whole
// drag through the toolkit's implicit grab of a held button.

#include "model/CurveTable.h"
#include "ui/CurveEditCanvas.h"
#include "ui/DialogBuilder.h"

#include <QDialog>
#include <QString>

namespace kalvitone {

class CCurveEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CCurveEditorDialog(QWidget* parent = nullptr);
    ~CCurveEditorDialog() override;

    // Members in construction order.
    int32_t dragging = 0;        // 1 while a handle is being dragged
    CCurveEditCanvas canvas;     // the Canvas control
    CurveTable* table = nullptr; // not owned: the live table being edited
    CurveTable backup;           // the whole table (flags and points) as editing started
    QString title;               // the window caption

    // Edits `target` modally under the caption `caption`; unless the result is
    // QDialog::Accepted the table gets `backup` back. Returns the result.
    virtual int editTable(CurveTable* target, const QString& caption);
    // Marks the radio button of editResolution (x8 .. x64) and clears the other three.
    virtual void showResolution();

    const BuiltDialog& builtControls() const { return built_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static const CommandTable<CCurveEditorDialog>::Entry commandTable[];

    void OnOk(int32_t id);
    void OnCancel(int32_t id);
    void OnRestore(int32_t id);
    void OnSmooth(int32_t id);
    void OnNormalize(int32_t id);
    void OnPresets(int32_t id);
    void OnPlay(int32_t id);
    void OnSaveTable(int32_t id);
    void OnLoadTable(int32_t id);
    void OnResolution(int32_t id);

    void redrawWindow();
    void endDrag();
    static QWidget* attachCanvas(int32_t id, QWidget* parent, void* context);

    BuiltDialog built_;
};

// The main window's way into the editor: constructs an editor owned by `owner` (modal to it),
// edits `table` under `title` and returns the result (QDialog::Accepted after OK); the editor is
// destroyed before it returns.
int editCurveTable(CurveTable& table, const QString& title, QWidget* owner = nullptr);

} // namespace kalvitone
