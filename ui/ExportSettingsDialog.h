#pragma once
// CExportSettingsDialog: File > Export Settings: the loudness target (Off, the common targets or
// a number), the true-peak ceiling, the trim of quiet ends, the sample rate, the sample format
// and the loop points of the window's exports (ExportSettings). The dialog edits a copy; the
// window takes settings() when the user accepts. The seamless loop is the Sound menu's: the
// dialog keeps it as it was given.

#include "ui/ExportSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace kalvitone {

class CExportSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CExportSettingsDialog(const ExportSettings& settings, QWidget* parent = nullptr);

    ExportSettings settings() const;

    // The controls, for tests and for the keyboard's order.
    QComboBox& loudness() { return *loudness_; }
    QDoubleSpinBox& otherLoudness() { return *otherLoudness_; }
    QCheckBox& ceilingOn() { return *ceilingOn_; }
    QDoubleSpinBox& ceiling() { return *ceiling_; }
    QCheckBox& trimOn() { return *trimOn_; }
    QDoubleSpinBox& trim() { return *trim_; }
    QComboBox& rate() { return *rate_; }
    QComboBox& bits() { return *bits_; }
    QCheckBox& loopPoints() { return *loopPoints_; }

private:
    QComboBox* loudness_ = nullptr;
    QDoubleSpinBox* otherLoudness_ = nullptr;
    QCheckBox* ceilingOn_ = nullptr;
    QDoubleSpinBox* ceiling_ = nullptr;
    QCheckBox* trimOn_ = nullptr;
    QDoubleSpinBox* trim_ = nullptr;
    QComboBox* rate_ = nullptr;
    QComboBox* bits_ = nullptr;
    QCheckBox* loopPoints_ = nullptr;
    ExportSettings given_;
};

} // namespace kalvitone
