#pragma once
// CMainDialog: the main window (template 32). Sounds are designed, played, copied and exported
// from here and nowhere else. It owns the three preview panes and binds every control to a field
// of soundParameters, which stays the only source of truth: a control writes its field the
// moment it is used, and InitControls brings every control into line after the set changed as
// a whole (shown, Clear, Load).
//
// Controls change nothing but their field: no sound is rendered and no pane is redrawn when a
// setting changes. The panes redraw when Qt paints them (first show, uncovered) and when the
// window is updated as a whole, after Clear and Load (and after a curve edit ends with OK).
//
// Commands reach the window through one table from control identifier to handler
// (MainDialog.cpp); the scroll bars report their requests to OnHScroll. The commands on the
// sound as a whole (Play >>, Replay, Stop, Copy, Export...) go to `commands`, the one object
// that the menus and keys of a window around this one call as well.
//
// Every time the window is shown by the program (not when a minimised window comes back) it
// starts from the default sound. Destroying the window destroys its panes, which stops playback
// and releases the last wave image.

#include "model/CurveTable.h"
#include "ui/CurvePreview.h"
#include "ui/DialogBuilder.h"
#include "ui/ScrollRequestBar.h"
#include "ui/SoundCommands.h"

#include <QDialog>
#include <QHash>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kalvitone {

// Runs the curve editor, modal to `owner`, on the live `table` with the window title `title` and
// returns its dialog result (QDialog::Accepted after OK); the editor puts the table back unless it ends with
// OK. The program's curve editor (editCurveTable) unless another is set; a window built while
// none is set (nullptr) has the three "Change >>" buttons disabled.
using CurveEditorLauncher = int (*)(CurveTable& table, const QString& title, QWidget* owner);
void setCurveEditorLauncher(CurveEditorLauncher launcher);

class CMainDialog : public QDialog {
    Q_OBJECT
public:
    explicit CMainDialog(QWidget* parent = nullptr);
    ~CMainDialog() override;

    // Members in construction order; destroyed in the reverse order.
    CCurvePreview fmPreview;       // the FmPane control, shows fmTable
    CCurvePreview envelopePreview; // the EnvelopePane control, shows envelopeTable
    CCurvePreview wavePreview;     // the WavePane control, shows waveTable
    QIcon icon;                    // the application icon, the window's icon
    SoundCommands commands;        // the sound's commands, for this window's buttons and others

    // Marks in each radio group the button whose offset equals its field, clearing the others;
    // a field outside its group marks none.
    virtual void RefreshRadioButtons();
    // RefreshRadioButtons, then every check box from its field ("Stereo" inverted).
    virtual void RefreshCheckBoxes();
    // RefreshLabel for every scroll bar.
    virtual void RefreshAllLabels();
    // ApplyScrollPosition with the bar's current position.
    virtual void RefreshLabel(int32_t barId);
    // Stores the field of bar `barId` from `position` and rewrites its label; an identifier
    // that is not a scroll bar of the window does nothing.
    virtual void ApplyScrollPosition(int32_t barId, int32_t position);
    // Check boxes and radio buttons from their fields, every bar's range and position from its
    // field (a position outside the range goes to its nearer end), then every label, which also
    // writes every bar-backed field back from its bar.
    virtual void InitControls();
    // Reads one sound document from `file` into soundParameters: all of it, or nothing when a
    // curve stream lacks its magic (then false, with `problem` saying which).
    virtual bool ReadDocument(std::span<const uint8_t> file, std::string& problem);
    // Appends the whole parameter set to `file` as one sound document. Always true.
    virtual bool WriteDocument(std::vector<uint8_t>& file);

    // Reads the sound document at `path` as Load... does once its dialog has given the path:
    // the same checks and messages, then every control and pane shows the set as it stands.
    // True when the document was applied (documentLoaded has then been emitted).
    bool loadDocumentFile(const std::string& path);

    // Load... and Save... once their button has been pressed: the file dialog, then the read or
    // the write with its checks and messages. The save dialog offers the name the commands
    // suggest. True when the document was written.
    void chooseAndLoadDocument();
    bool chooseAndSaveDocument();

    // Exit and Escape end the window (reject). When set, it is asked first, and a false answer
    // leaves the window as it was: the frame around asks whether unsaved work may go.
    std::function<bool()> mayExit;
    void reject() override;

    // The window's controls by identifier.
    const BuiltDialog& builtControls() const { return built_; }

    // A note the accessible description of control `id` ends with ("Locked against Randomize
    // and Mutate"), kept while a scroll bar's description follows its label; empty: none.
    void setDescriptionNote(int32_t id, const QString& note);

signals:
    // A sound document was read and applied (Load... or loadDocumentFile), or written (Save...).
    void documentLoaded(const QString& path);
    void documentSaved(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static const CommandTable<CMainDialog>::Entry commandTable[];

    // Command handlers; the argument is the identifier of the control that sent the command.
    void OnClear(int32_t id);
    void OnExit(int32_t id);
    void OnHelp(int32_t id);
    void OnSave(int32_t id);
    void OnLoad(int32_t id);
    void OnChangeCurve(int32_t id);
    void OnCheckBox(int32_t id);
    void OnRadioButton(int32_t id);
    void OnFrequencyScale(int32_t id);
    // A request from any scroll bar of the window.
    void OnHScroll(CScrollRequestBar* bar, ScrollCode code, int track);

    static QWidget* attachPane(int32_t id, QWidget* parent, void* context);
    // Control `id`'s accessible description: `own` (a bar's label text, a pane's or a switch's
    // description), then its note.
    void describe(int32_t id, const QString& own);

    BuiltDialog built_;
    QHash<int32_t, QString> descriptionNotes_;
};

} // namespace kalvitone
