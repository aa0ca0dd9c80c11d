#pragma once
// CVariationsDialog: Sound > Make Variations...: how many takes of the sound to write, their
// pitch range (semitones) and level range (dB) either way, the seed of the first take, the folder
// (typed, or chosen with Browse...) and the format. The dialog edits a copy of the choices; the
// window takes choices() when the user accepts, which needs a folder.

#include "ui/VariationChoices.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kalvitone {

class CVariationsDialog : public QDialog {
    Q_OBJECT
public:
    // `soundName` names the files: NAME-01 ... and NAME.json.
    CVariationsDialog(const VariationChoices& choices, const QString& soundName, QWidget* parent = nullptr);

    VariationChoices choices() const;

    // The controls, for tests.
    QSpinBox& count() { return *count_; }
    QDoubleSpinBox& pitch() { return *pitch_; }
    QDoubleSpinBox& level() { return *level_; }
    QSpinBox& seed() { return *seed_; }
    QLineEdit& folder() { return *folder_; }
    QPushButton& browse() { return *browse_; }
    QComboBox& format() { return *format_; }
    QPushButton& make() { return *make_; }

private:
    void chooseFolder();
    void showFiles(); // what the choices will write, below the form

    QString soundName_;
    QSpinBox* count_ = nullptr;
    QDoubleSpinBox* pitch_ = nullptr;
    QDoubleSpinBox* level_ = nullptr;
    QSpinBox* seed_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* browse_ = nullptr;
    QComboBox* format_ = nullptr;
    QLabel* files_ = nullptr;
    QPushButton* make_ = nullptr;
};

} // namespace kalvitone
