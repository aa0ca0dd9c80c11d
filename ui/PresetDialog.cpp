#include "ui/PresetDialog.h"

#include "resources/DialogTemplate.h"
#include "ui/EditorState.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace kalvitone {

namespace {

constexpr int32_t CancelButton = 2;
constexpr int32_t MultiplierBar = 1067;
constexpr int32_t MultiplierText = 1068;
constexpr int32_t LowestMultiplier = 1;
constexpr int32_t HighestMultiplier = 16;

// The shape buttons with their captions for a periodic and an open table.
struct ShapeButton {
    int32_t id;
    const char* periodicCaption;
    const char* openCaption;
};
constexpr ShapeButton shapeButtons[] = {
    { 1066, "Triangle", "Ramp Up" },
    { 1074, "Sawtooth", "Ramp Down" },
    { 1075, "Square", "Burst" },
    { 1076, "Constant", "Constant" },
    { 1077, "Sine", "Sine" },
    { 1078, "Sine^2", "Sine^2" },
    { 1079, "Sine^(1/2)", "Sine^(1/2)" },
    { 1080, "Random", "Random" },
};

} // namespace

const CPresetDialog::CommandEntry CPresetDialog::commandTable[] = {
    { CancelButton, &CPresetDialog::OnCancel },
    { 1066, &CPresetDialog::OnShape },
    { 1074, &CPresetDialog::OnShape },
    { 1075, &CPresetDialog::OnShape },
    { 1076, &CPresetDialog::OnShape },
    { 1077, &CPresetDialog::OnShape },
    { 1078, &CPresetDialog::OnShape },
    { 1079, &CPresetDialog::OnShape },
    { 1080, &CPresetDialog::OnShape },
};

CPresetDialog::CPresetDialog(QWidget* parent) : QDialog(parent)
{
    built_ = buildDialog(*this, presetTablesTemplate());
    connectCommands(built_, this, [this](int32_t id) { dispatchCommand(id); });
    if (auto* bar = built_.control<CScrollRequestBar>(MultiplierBar)) {
        bar->setRange(LowestMultiplier, HighestMultiplier);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // 1 is at the top: the Up key, like the up arrow, lowers the multiplier.
        bar->setInvertedControls(true);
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
        if (auto* button = built_.control<QPushButton>(shape.id))
            button->setText(QString::fromUtf8(table->periodic ? shape.periodicCaption : shape.openCaption));
    }
    showMultiplier(rememberedMultiplier());
}

int32_t& CPresetDialog::rememberedMultiplier() const
{
    return table && table->periodic ? sineMultiplierPeriodic : sineMultiplierOpen;
}

void CPresetDialog::showMultiplier(int32_t multiplier)
{
    if (auto* bar = built_.control<CScrollRequestBar>(MultiplierBar))
        bar->setValue(multiplier);
    if (auto* text = built_.control<QLabel>(MultiplierText))
        text->setText(QString::number(multiplier));
}

void CPresetDialog::OnVScroll(ScrollCode code, int track)
{
    auto* bar = built_.control<CScrollRequestBar>(MultiplierBar);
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

void CPresetDialog::dispatchCommand(int32_t id)
{
    for (const CommandEntry& entry : commandTable) {
        if (entry.id == id) {
            (this->*entry.handler)(id);
            return;
        }
    }
}

void CPresetDialog::OnShape(int32_t id)
{
    if (!table)
        return;
    // The kind is tested again now: the button does what its caption says for this table.
    const bool periodic = table->periodic != 0;
    const int32_t multiplier = built_.control<CScrollRequestBar>(MultiplierBar)->value();
    switch (id) {
    case 1066: periodic ? table->makeTriangle() : table->makeRamp(true); break;
    case 1074: periodic ? table->makeSawtooth() : table->makeRamp(false); break;
    case 1075: periodic ? table->makeSquare() : table->makeBurst(); break;
    case 1076: table->makeConstant(); break;
    case 1077: table->makeSine(SineShape::Plain, multiplier); break;
    case 1078: table->makeSine(SineShape::Squared, multiplier); break;
    case 1079: table->makeSine(SineShape::Root, multiplier); break;
    case 1080: table->makeRandom(); break;
    default: return;
    }
    accept();
}

void CPresetDialog::OnCancel(int32_t) { reject(); }

} // namespace kalvitone
