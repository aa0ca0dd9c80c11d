/*
 * Turns an ExportSettings into a form and the form back into an ExportSettings. The constructor
 * shows an unset option as the first entry of its list or a cleared check box, and settings() maps
 * those states back to unset, so the two must be changed together. Lists carry their values as
 * item data, except that the loudness list's last entry takes its number from the box beside it.
 * Nothing is written back to the caller's settings: the result exists only when settings() is
 * called.
 */
#include "ui/ExportSettingsDialog.h"

#include "mastering/Gain.h"
#include "mastering/Resample.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kalvitone {

namespace {

// The loudness targets on offer; the combo's last entry is "Other", a number of the user's.
constexpr double CommonTargets[] = { -14, -16, -18, -20, -23 };
constexpr int32_t Rates[] = { 22050, 32000, 44100, 48000, 96000 };
constexpr double LowestLevel = -60; // the range the tool's level options take
constexpr double HighestLevel = 0;

QDoubleSpinBox* levelBox(QWidget* parent, double value, const QString& unit)
{
    auto* box = new QDoubleSpinBox(parent);
    // The range comes before the value, since a spin box clamps what it is given: under the
    // default range, which starts at 0, -18 would become 0. The value is also rounded to the one
    // decimal set below.
    box->setRange(LowestLevel, HighestLevel);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" ") + unit);
    box->setValue(value);
    return box;
}

} // namespace

// Fills every control from `s`, keeping a copy for what the form doesn't show. Qt's default Tab
// order is the order in which the controls are created here, so moving a creation moves its place
// for the keyboard.
CExportSettingsDialog::CExportSettingsDialog(const ExportSettings& s, QWidget* parent)
    : QDialog(parent), given_(s)
{
    setWindowTitle(QStringLiteral("Export Settings"));

    loudness_ = new QComboBox(this);
    loudness_->addItem(QStringLiteral("Off"));
    for (double target : CommonTargets)
        loudness_->addItem(QStringLiteral("%1 LUFS").arg(target), target);
    loudness_->addItem(QStringLiteral("Other"));
    otherLoudness_ = levelBox(this, s.loudnessLufs.value_or(-18), QStringLiteral("LUFS"));
    otherLoudness_->setAccessibleName(QStringLiteral("Other loudness target"));
    int chosen = 0;
    if (s.loudnessLufs) {
        // "Other" is assumed until a target on offer matches exactly. With seven entries, -16 ends
        // at index 2, while -17 matches none and stays at index 6 with the number in the box
        // beside it. The loop skips "Off" and "Other", which carry no data.
        chosen = loudness_->count() - 1;
        for (int i = 1; i + 1 < loudness_->count(); ++i)
            if (loudness_->itemData(i).toDouble() == *s.loudnessLufs)
                chosen = i;
    }
    loudness_->setCurrentIndex(chosen);
    auto showOther = [this] {
        otherLoudness_->setEnabled(loudness_->currentIndex() == loudness_->count() - 1);
    };
    connect(loudness_, &QComboBox::currentIndexChanged, this, showOther);
    // The index was set before the connection was made, so the first enabled state has to be set
    // by hand.
    showOther();
    auto* loudnessRow = new QHBoxLayout;
    loudnessRow->addWidget(loudness_);
    loudnessRow->addWidget(otherLoudness_);

    ceilingOn_ = new QCheckBox(QStringLiteral("&True-peak ceiling"), this);
    ceilingOn_->setChecked(s.truePeakDbtp.has_value());
    ceilingOn_->setToolTip(
        QStringLiteral("Without it a loudness target keeps the true peak at or under %1 dBTP")
            .arg(mastering::DefaultTruePeakCeiling, 0, 'f', 1));
    ceiling_ =
        levelBox(this, s.truePeakDbtp.value_or(mastering::DefaultTruePeakCeiling), QStringLiteral("dBTP"));
    ceiling_->setAccessibleName(QStringLiteral("True-peak ceiling"));
    trimOn_ = new QCheckBox(QStringLiteral("T&rim quiet ends below"), this);
    trimOn_->setChecked(s.trimDb.has_value());
    trim_ = levelBox(this, s.trimDb.value_or(-60), QStringLiteral("dBFS"));
    trim_->setRange(-120, -1);
    trim_->setAccessibleName(QStringLiteral("Trim threshold"));
    connect(ceilingOn_, &QCheckBox::toggled, ceiling_, &QWidget::setEnabled);
    connect(trimOn_, &QCheckBox::toggled, trim_, &QWidget::setEnabled);
    // As with the loudness box, toggled reports only later changes, so the initial states are
    // applied here.
    ceiling_->setEnabled(ceilingOn_->isChecked());
    trim_->setEnabled(trimOn_->isChecked());

    rate_ = new QComboBox(this);
    rate_->addItem(QStringLiteral("The sound's own"));
    for (int32_t rate : Rates)
        rate_->addItem(QStringLiteral("%1 Hz (resampled)").arg(rate), rate);
    // findData gives -1 for a rate that is not on offer. The max turns that into entry 0, so 11025
    // shows as the sound's own rate, and settings() then leaves the rate unset.
    rate_->setCurrentIndex(s.rate ? std::max(0, rate_->findData(*s.rate)) : 0);
    bits_ = new QComboBox(this);
    bits_->addItem(QStringLiteral("The sound's own"));
    // The format is stored as an int so that findData can compare it and settings() can cast it
    // back.
    bits_->addItem(QStringLiteral("8-bit"), int(mastering::SampleFormat::Unsigned8));
    bits_->addItem(QStringLiteral("16-bit"), int(mastering::SampleFormat::Signed16));
    bits_->addItem(QStringLiteral("24-bit (Wave, FLAC)"), int(mastering::SampleFormat::Signed24));
    bits_->addItem(QStringLiteral("32-bit float (Wave)"), int(mastering::SampleFormat::Float32));
    bits_->setCurrentIndex(s.sampleFormat ? std::max(0, bits_->findData(int(*s.sampleFormat))) : 0);

    loopPoints_ = new QCheckBox(QStringLiteral("With l&oop points"), this);
    loopPoints_->setChecked(s.loopPoints);
    loopPoints_->setToolTip(QStringLiteral(
        "For sounds whose Loop is on: marks the whole file as one endless loop for players and game "
        "engines that read it (a smpl chunk in Wave files, LOOPSTART and LOOPLENGTH in FLAC and Ogg)"));

    auto* form = new QFormLayout;
    // A row that is a layout has no field for the label's key to reach: the label is given the
    // target list itself, or it would show its "&".
    auto* loudnessLabel = new QLabel(QStringLiteral("&Loudness target:"), this);
    loudnessLabel->setBuddy(loudness_);
    form->addRow(loudnessLabel, loudnessRow);
    form->addRow(ceilingOn_, ceiling_);
    form->addRow(trimOn_, trim_);
    form->addRow(QStringLiteral("&Sample rate:"), rate_);
    form->addRow(QStringLiteral("&Bit depth:"), bits_);
    form->addRow(loopPoints_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

ExportSettings CExportSettingsDialog::settings() const
{
    ExportSettings s;
    // The result starts empty and no control here shows this choice, so without the copy accepting
    // the dialog would switch it off.
    s.seamless = given_.seamless;
    s.loopPoints = loopPoints_->isChecked();
    const int loudness = loudness_->currentIndex();
    if (loudness == loudness_->count() - 1)
        s.loudnessLufs = otherLoudness_->value();
    else if (loudness > 0)
        s.loudnessLufs = loudness_->itemData(loudness).toDouble();
    // The number boxes hold a value even while disabled, so the check box alone decides whether
    // the option is set.
    if (ceilingOn_->isChecked())
        s.truePeakDbtp = ceiling_->value();
    if (trimOn_->isChecked())
        s.trimDb = trim_->value();
    if (rate_->currentIndex() > 0)
        s.rate = rate_->currentData().toInt();
    if (bits_->currentIndex() > 0)
        s.sampleFormat = mastering::SampleFormat(bits_->currentData().toInt());
    return s;
}

} // namespace kalvitone
