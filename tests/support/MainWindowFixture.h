#pragma once
// A shown main window for window tests, with recorded deliveries, file dialogs and message
// boxes answered by the fixture itself (a ScriptedPrompter), and a count of the paints of its
// three panes.

#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedPrompter.h"

#include "model/ControlTable.h"
#include "model/SoundParameters.h"
#include "ui/MainDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kalvitone::testing {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class MainWindowFixture : public ScriptedPrompter {
public:
    MainWindowFixture()
    {
        window = std::make_unique<CMainDialog>();
        for (CCurvePreview* pane : {&window->wavePreview, &window->envelopePreview, &window->fmPreview})
            pane->installEventFilter(&panePaints);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }

    ~MainWindowFixture() override { window.reset(); }

    // Lets every pending paint happen.
    void settle() { QTest::qWait(20); }

    template <typename T>
    T* control(int32_t id) const
    {
        T* widget = window->builtControls().control<T>(id);
        if (!widget)
            qFatal("control %d is missing", int(id));
        return widget;
    }
    CScrollRequestBar* bar(int32_t id) const { return control<CScrollRequestBar>(id); }
    // The text of the label beside scroll bar `barId`.
    QString barLabel(int32_t barId) const { return control<QLabel>(findScrollBar(barId)->labelId)->text(); }
    bool ticked(int32_t id) const { return control<QAbstractButton>(id)->isChecked(); }

    // A left click in the middle of control `id`, as the user gives it.
    void click(int32_t id) { QTest::mouseClick(control<QWidget>(id), Qt::LeftButton); }

    RecordingServices services;
    PaintCounter panePaints;
    std::unique_ptr<CMainDialog> window;
};

// The set as the window holds it after a reset: the defaults with every bar-backed field
// written back from its bar.
inline SoundParameters shownDefaults()
{
    SoundParameters params;
    params.resetToDefaults();
    writeBackScrollBarFields(params);
    return params;
}

} // namespace kalvitone::testing
