// CMainDialog: the parameter controls. Every mapping between a control and its field (ranges,
// positions, label texts, steps, the frequency scale) comes from model/ControlTable, which the
// command-line tool shares; this file only moves values between the table and the widgets.

#include "ui/MainDialog.h"

#include "model/ControlTable.h"
#include "model/SoundParameters.h"
#include "program/ProgramSound.h"
#include "resources/MainWindowIds.h"
#include "ui/ControlNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace kalvitone {

namespace Id = MainWindowId;

// Marks are set with setChecked, which does not emit clicked, so a refresh is not mistaken for a
// user's change by CMainWindow::watchArea, which listens to clicked.
void CMainDialog::RefreshRadioButtons()
{
    for (const RadioGroupControl& group : radioGroups()) {
        const int32_t selected = group.field.in(soundParameters);
        for (int32_t offset = 0; offset < group.count; ++offset) {
            if (auto* button = built_.control<QRadioButton>(group.firstId + offset))
                button->setChecked(offset == selected);
        }
    }
}

void CMainDialog::RefreshCheckBoxes()
{
    RefreshRadioButtons();
    for (const CheckBoxControl& entry : checkBoxes()) {
        if (auto* box = built_.control<QCheckBox>(entry.boxId))
            box->setChecked(isTicked(entry, soundParameters));
    }
}

void CMainDialog::RefreshAllLabels()
{
    for (const ScrollBarControl& entry : scrollBarsInInitOrder())
        RefreshLabel(entry.barId);
}

// This stores as well as shows: the bar must already stand where its field belongs, or its stale
// position overwrites the field.
void CMainDialog::RefreshLabel(int32_t barId)
{
    if (auto* bar = built_.control<QScrollBar>(barId))
        ApplyScrollPosition(barId, bar->value());
}

void CMainDialog::ApplyScrollPosition(int32_t barId, int32_t position)
{
    const ScrollBarControl* entry = findScrollBar(barId);
    if (!entry)
        return;
    // The field is stored before the text is made, because labelText also reads soundParameters
    // and would otherwise see the previous value.
    storeFieldFromPosition(barId, position, soundParameters);
    const QString text = QString::fromStdString(labelText(barId, position, soundParameters));
    if (auto* label = built_.control<QLabel>(entry->labelId))
        label->setText(text);
    // A screen reader hears the bar's setting as its label shows it ("0.750 Sec"), not the
    // bar's raw position.
    describe(barId, text);
}

void CMainDialog::setDescriptionNote(int32_t id, const QString& note)
{
    if (note.isEmpty())
        descriptionNotes_.remove(id);
    else
        descriptionNotes_.insert(id, note);
    // A bar's own text is taken from its label as it stands; going through RefreshLabel would also
    // write the field.
    const ScrollBarControl* entry = findScrollBar(id);
    const auto* label = entry ? built_.control<QLabel>(entry->labelId) : nullptr;
    describe(id, label ? label->text() : mainControlDescription(id));
}

void CMainDialog::describe(int32_t id, const QString& own)
{
    QWidget* control = built_.controls.value(id);
    if (!control)
        return;
    const QString note = descriptionNotes_.value(id);
    // With both parts present they join as "0.750 Sec. Locked against Randomize and Mutate"; with
    // one empty, the other stands without the separator.
    control->setAccessibleDescription(note.isEmpty()  ? own
                                      : own.isEmpty() ? note
                                                      : own + QStringLiteral(". ") + note);
}

void CMainDialog::InitControls()
{
    RefreshCheckBoxes();
    for (const ScrollBarControl& entry : scrollBarsInInitOrder()) {
        auto* bar = built_.control<CScrollRequestBar>(entry.barId);
        if (!bar)
            continue;
        // The range comes before the value because a scroll bar clamps setValue to its current
        // range: at Qt's initial 0 to 99, a position of 500 would end at 99.
        bar->setRangeAndSteps(entry.minimum, entry.maximum);
        bar->setValue(positionFromField(entry.barId, soundParameters));
    }
    // Labels wait until the bars are placed, since each refresh writes the bar's position back
    // into its field.
    RefreshAllLabels();
}

void CMainDialog::OnHScroll(CScrollRequestBar* bar, ScrollCode code, int track)
{
    const int32_t position = scrolledPosition(code, bar->value(), bar->minimum(), bar->maximum(), track);
    bar->setValue(position);
    ApplyScrollPosition(bar->property("controlId").toInt(), position);
}

void CMainDialog::OnCheckBox(int32_t id)
{
    const CheckBoxControl* entry = findCheckBox(id);
    if (!entry)
        return;
    int32_t& field = entry->field.in(soundParameters);
    // Any nonzero field becomes 0, so 5 gives 0 and 0 gives 1; isTicked then turns the field into
    // the mark, inverted boxes included.
    field = field == 0 ? 1 : 0;
    // The field decides the mark, not the box's own toggle.
    if (auto* box = built_.control<QCheckBox>(id))
        box->setChecked(isTicked(*entry, soundParameters));
}

void CMainDialog::OnRadioButton(int32_t id)
{
    for (const RadioGroupControl& group : radioGroups()) {
        // The stored value is the button's offset in its group: firstId + 2 stores 2, and firstId
        // + count is already outside.
        if (id >= group.firstId && id < group.firstId + group.count)
            group.field.in(soundParameters) = id - group.firstId;
    }
    RefreshRadioButtons();
}

void CMainDialog::OnFrequencyScale(int32_t id)
{
    chooseFrequencyScale(id - Id::ScaleX10, soundParameters);
    // The bar moves to the position for the new scale before RefreshLabel runs, which would
    // otherwise store the old position under the new scale.
    if (auto* bar = built_.control<QScrollBar>(Id::BaseFrequencyBar))
        bar->setValue(positionFromField(Id::BaseFrequencyBar, soundParameters));
    RefreshRadioButtons();
    RefreshLabel(Id::BaseFrequencyBar);
}

} // namespace kalvitone
