/*
 * Builds a form from the given choices and turns its controls back into a VariationChoices on
 * request. Apart from the sound's name the controls hold all the state: choices() reads them
 * afresh at every call, and showFiles() goes through it to describe the files and to enable Make.
 * A change of count, format or folder runs showFiles(); pitch, level and seed don't, because
 * neither the text nor the button depends on them. Accepting only closes the dialog with a result,
 * so the caller reads choices() afterwards.
 */
#include "ui/VariationsDialog.h"

#include "output/VariationSet.h"
#include "platform/FileDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace kalvitone {

namespace {

// Formats and FormatNames are parallel: entry i of one labels entry i of the other. The loop that
// fills the format box runs to the size of Formats, so a format must be added to both, at the same
// place.
constexpr AudioFormat Formats[] = { AudioFormat::Wave, AudioFormat::Flac, AudioFormat::OggVorbis };
constexpr const char* FormatNames[] = { "Wave (.wav)", "FLAC (.flac)", "Ogg Vorbis (.ogg)" };

QDoubleSpinBox* rangeBox(QWidget* parent, double maximum, double value, const QString& unit,
                         const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setPrefix(QStringLiteral("\u00b1 "));
    box->setSuffix(QStringLiteral(" ") + unit);
    box->setValue(value);
    box->setAccessibleName(name);
    return box;
}

} // namespace

CVariationsDialog::CVariationsDialog(const VariationChoices& c, const QString& soundName, QWidget* parent)
    : QDialog(parent), soundName_(soundName)
{
    setWindowTitle(QStringLiteral("Make Variations"));

    count_ = new QSpinBox(this);
    count_->setRange(1, VariationChoices::MaxCount);
    count_->setValue(c.count);
    count_->setAccessibleName(QStringLiteral("Number of takes"));
    pitch_ = rangeBox(this, design::MaxPitchRange, c.pitchSemitones, QStringLiteral("semitones"),
                      QStringLiteral("Pitch range"));
    pitch_->setToolTip(QStringLiteral("Each take is up to this much higher or lower; 0 keeps the pitch"));
    level_ =
        rangeBox(this, design::MaxLevelRange, c.levelDb, QStringLiteral("dB"), QStringLiteral("Level range"));
    level_->setToolTip(
        QStringLiteral("Each take's file is up to this much louder or softer; 0 keeps the level"));
    seed_ = new QSpinBox(this);
    seed_->setRange(0, std::numeric_limits<int>::max());
    // The spin box holds an int, so a seed above 2147483647 is shown as that number. The minimum
    // is taken in 64 bits, before the cast, since narrowing first could turn a large seed
    // negative.
    seed_->setValue(int(std::min<uint64_t>(c.seed, uint64_t(std::numeric_limits<int>::max()))));
    seed_->setAccessibleName(QStringLiteral("Seed of the first take"));
    seed_->setToolTip(
        QStringLiteral("Take k is drawn from this seed + k - 1: the same seed makes the same set"));

    folder_ = new QLineEdit(c.folder, this);
    folder_->setAccessibleName(QStringLiteral("Folder"));
    folder_->setPlaceholderText(QStringLiteral("The folder for the files"));
    folder_->setMinimumWidth(folder_->fontMetrics().averageCharWidth() * 32);
    browse_ = new QPushButton(QStringLiteral("B&rowse\u2026"), this);
    browse_->setAccessibleName(QStringLiteral("Browse for the folder"));
    connect(browse_, &QPushButton::clicked, this, &CVariationsDialog::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);

    format_ = new QComboBox(this);
    // Each item carries its AudioFormat as data, so choices() doesn't depend on an item's position
    // in the list.
    for (size_t i = 0; i < std::size(Formats); ++i)
        format_->addItem(QString::fromLatin1(FormatNames[i]), int(Formats[i]));
    // findData() returns -1 for a format that isn't in the list; the first entry, Wave, is
    // selected then.
    format_->setCurrentIndex(std::max(0, format_->findData(int(c.format))));
    format_->setAccessibleName(QStringLiteral("Format"));

    files_ = new QLabel(this);
    files_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Takes:"), count_);
    form->addRow(QStringLiteral("&Pitch range:"), pitch_);
    form->addRow(QStringLiteral("&Level range:"), level_);
    form->addRow(QStringLiteral("&Seed:"), seed_);
    // A row of a layout takes no buddy of itself: the label names the line for its key.
    auto* folderLabel = new QLabel(QStringLiteral("F&older:"), this);
    folderLabel->setBuddy(folder_);
    form->addRow(folderLabel, folderRow);
    form->addRow(QStringLiteral("&Format:"), format_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    make_ = buttons->addButton(QStringLiteral("&Make"), QDialogButtonBox::AcceptRole);
    make_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(files_);
    column->addWidget(buttons);

    // Connected only now, after the controls have their first values, so none of the set-up above
    // runs showFiles() while files_ or make_ is still null.
    connect(count_, &QSpinBox::valueChanged, this, &CVariationsDialog::showFiles);
    connect(format_, &QComboBox::currentIndexChanged, this, &CVariationsDialog::showFiles);
    connect(folder_, &QLineEdit::textChanged, this, &CVariationsDialog::showFiles);
    // No signal has reached showFiles() yet; without this call the label would start empty and
    // Make would be enabled even with no folder.
    showFiles();
}

VariationChoices CVariationsDialog::choices() const
{
    VariationChoices c;
    c.count = count_->value();
    c.pitchSemitones = pitch_->value();
    c.levelDb = level_->value();
    c.seed = uint64_t(seed_->value());
    // Trimming makes a folder of nothing but spaces count as empty, which keeps Make disabled.
    c.folder = folder_->text().trimmed();
    c.format = AudioFormat(format_->currentData().toInt());
    return c;
}

void CVariationsDialog::chooseFolder()
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Folder;
    request.owner = this;
    request.title = "Folder for the Variations";
    // Without a chosen folder the typed text stays. Setting the text emits textChanged when it
    // differs, so showFiles() updates Make with no call here.
    if (const std::optional<std::string> chosen = platform::chooseFile(request))
        folder_->setText(QString::fromStdString(*chosen));
}

void CVariationsDialog::showFiles()
{
    const VariationChoices c = choices();
    const std::string name = soundName_.toStdString();
    const QString extension = QString::fromLatin1(audioFormatExtension(c.format));
    const QString first = QString::fromStdString(variationName(name, 1, c.count));
    const QString last = QString::fromStdString(variationName(name, c.count, c.count));
    const QString takes = c.count > 1 ? QStringLiteral("%1 to %2").arg(first, last) : first;
    // One arg() call with all three strings replaces the places in a single pass, so a sound name
    // that itself contains "%2" is shown as it is.
    files_->setText(QStringLiteral("Writes %1 (.kvt and .%2) and %3.json").arg(takes, extension, soundName_));
    make_->setEnabled(!c.folder.isEmpty());
}

} // namespace kalvitone
