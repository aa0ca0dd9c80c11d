#include "ui/PresetDialog.h"

#include "model/CurvePresets.h"
#include "model/Random.h"
#include "resources/DialogTemplate.h"
#include "resources/PresetTablesIds.h"
#include "ui/EditorState.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace kalvitone {

namespace {

namespace Id = PresetTablesId;

// The shape buttons, in the order of the preset table.
struct ShapeButton {
    int32_t id;
    CurvePreset preset;
};
constexpr ShapeButton shapeButtons[] = {
    { Id::TriangleOrRampUp, CurvePreset::TriangleOrRampUp },
    { Id::SawtoothOrRampDown, CurvePreset::SawtoothOrRampDown },
    { Id::SquareOrBurst, CurvePreset::SquareOrBurst },
    { Id::Constant, CurvePreset::Constant },
    { Id::Sine, CurvePreset::Sine },
    { Id::SineSquared, CurvePreset::SineSquared },
    { Id::SineRoot, CurvePreset::SineRoot },
    { Id::Random, CurvePreset::Random },
};

} // namespace

const CommandTable<CPresetDialog>::Entry CPresetDialog::commandTable[] = {
    { Id::Cancel, &CPresetDialog::OnCancel },
    { Id::TriangleOrRampUp, &CPresetDialog::OnShape },
    { Id::SawtoothOrRampDown, &CPresetDialog::OnShape },
    { Id::SquareOrBurst, &CPresetDialog::OnShape },
    { Id::Constant, &CPresetDialog::OnShape },
    { Id::Sine, &CPresetDialog::OnShape },
    { Id::SineSquared, &CPresetDialog::OnShape },
    { Id::SineRoot, &CPresetDialog::OnShape },
    { Id::Random, &CPresetDialog::OnShape },
};

CPresetDialog::CPresetDialog(QWidget* parent) : QDialog(parent)
{
    built_ = buildDialog(*this, presetTablesTemplate());
    connectCommands(built_, this, CommandTable<CPresetDialog> { commandTable });
    if (auto* bar = built_.control<CScrollRequestBar>(Id::MultiplierBar)) {
        bar->setRange(LowestSineMultiplier, HighestSineMultiplier);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // 1 is at the top: the Up key, like the up arrow, lowers the multiplier.
        bar->setInvertedControls(true);
        // Its caption is a label beside it: a screen reader needs the name on the bar itself.
        bar->setAccessibleName(QStringLiteral("Sine multiplier"));
        connect(bar, &CScrollRequestBar::scrollRequested, this,
                [this](ScrollCode code, int track) { OnVScroll(code, track); });
    }
    // The multiplier's name is a wrapped text without an identifier: centre its two lines.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->wordWrap())
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

int CPresetDialog::choosePreset(CurveTable* target)
{
    table = target;
    return exec();
}

void CPresetDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || !table)
        return;
    // Captions by the table's kind, as it is now.
    for (const ShapeButton& shape : shapeButtons) {
        if (auto* button = built_.control<QPushButton>(shape.id)) {
            const std::string_view caption = presetCaption(shape.preset, table->periodic != 0);
            button->setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
        }
    }
    showMultiplier(rememberedMultiplier());
}

int32_t& CPresetDialog::rememberedMultiplier() const
{
    return table && table->periodic ? sineMultiplierPeriodic : sineMultiplierOpen;
}

void CPresetDialog::showMultiplier(int32_t multiplier)
{
    if (auto* bar = built_.control<CScrollRequestBar>(Id::MultiplierBar))
        bar->setValue(multiplier);
    if (auto* text = built_.control<QLabel>(Id::MultiplierText))
        text->setText(QString::number(multiplier));
}

void CPresetDialog::OnVScroll(ScrollCode code, int track)
{
    auto* bar = built_.control<CScrollRequestBar>(Id::MultiplierBar);
    if (!bar)
        return;
    // The bar runs from 1 at its top to 16 at its bottom; a page is one step, like a line.
    int32_t position = bar->value();
    switch (code) {
    case ScrollCode::LineLeft:
    case ScrollCode::PageLeft:
        if (position > bar->minimum())
            --position;
        break;
    case ScrollCode::LineRight:
    case ScrollCode::PageRight:
        if (position < bar->maximum())
            ++position;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: position = std::clamp<int32_t>(track, bar->minimum(), bar->maximum()); break;
    case ScrollCode::Left: position = bar->minimum(); break;
    case ScrollCode::Right: position = bar->maximum(); break;
    case ScrollCode::EndScroll: return;
    }
    rememberedMultiplier() = position;
    showMultiplier(position);
}

void CPresetDialog::OnShape(int32_t id)
{
    if (!table)
        return;
    const int32_t multiplier = built_.control<CScrollRequestBar>(Id::MultiplierBar)->value();
    for (const ShapeButton& shape : shapeButtons) {
        if (shape.id == id) {
            // The kind is read from the table now: the button does what its caption says for it.
            applyPreset(*table, shape.preset, multiplier, randomState);
            accept();
            return;
        }
    }
}

void CPresetDialog::OnCancel(int32_t) { reject(); }

} // namespace kalvitone
