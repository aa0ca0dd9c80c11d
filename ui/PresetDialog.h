#pragma once
// CPresetDialog: the preset tables window (template 35), opened by the curve editor. Eight
// ready-made shapes for the table being edited, chosen by the table's kind, and the "Sine
// Multiplier" bar (1..16, 1 at its top) that sets how many periods the three sine shapes put
// into the curve. One click on a shape writes it into the table and closes the window with OK;
// Cancel (the default button, so also Enter, and Escape and the close box) closes it and leaves
// the table alone.
//
// The multiplier is remembered for the whole run, one for periodic tables and one for open
// ones (ui/EditorState.h): each change of the bar is stored at once, also when the window is
// then cancelled.

#include "model/CurveTable.h"
#include "ui/DialogBuilder.h"
#include "ui/ScrollRequestBar.h"

#include <QDialog>

namespace kalvitone {

class CPresetDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPresetDialog(QWidget* parent = nullptr);

    CurveTable* table = nullptr; // not owned: the table a shape is written into

    // Binds `target` and runs the window modally: QDialog::Accepted when a shape was applied,
    // QDialog::Rejected otherwise.
    virtual int choosePreset(CurveTable* target);

    const BuiltDialog& builtControls() const { return built_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static const CommandTable<CPresetDialog>::Entry commandTable[];

    void OnShape(int32_t id);
    void OnCancel(int32_t id);
    void OnVScroll(ScrollCode code, int track);

    int32_t& rememberedMultiplier() const;
    void showMultiplier(int32_t multiplier);

    BuiltDialog built_;
};

} // namespace kalvitone
