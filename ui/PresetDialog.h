#pragma once
// CPresetDialog: the preset tables window (template 35), opened by the curve editor. It offers
// eight stock curves, which ones depending on whether the edited table is periodic or open, and
// the "Sine Multiplier" bar (1..16, 1 at its top): the number of periods in each of the three
// sine curves. Clicking a shape replaces the table's curve by it and closes the window with OK;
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
