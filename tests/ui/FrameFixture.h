#pragma once
// The program's whole window (CMainWindow: the main window's area with menus, toolbar and
// waveform strip) for window tests, shown, with its settings and its data folder (the list of
// sounds) in a folder of its own, recorded
// deliveries, and file dialogs and message boxes answered by the fixture itself (a
// ScriptedPrompter).

#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedPrompter.h"

#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "ui/MainDialog.h"
#include "ui/MainWindow.h"
#include "ui/ScrollRequestBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

namespace kalvitone::testing {

class FrameFixture : public ScriptedPrompter {
public:
    FrameFixture() : settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    {
        open();
    }

    ~FrameFixture() override { window.reset(); }

    // Closes the window as the user does, discarding a changed sound (its settings are
    // written), and opens a new one on the same settings, as the next run of the program would.
    void reopen()
    {
        const platform::MessageAnswer before = answer;
        answer = platform::MessageAnswer::Discard;
        window->close();
        answer = before;
        window.reset();
        open();
    }

    template <typename T>
    T* control(int32_t id) const
    {
        T* widget = window->area().builtControls().control<T>(id);
        if (!widget)
            qFatal("control %d is missing", int(id));
        return widget;
    }
    CScrollRequestBar* bar(int32_t id) const { return control<CScrollRequestBar>(id); }
    QString label(int32_t labelId) const { return control<QLabel>(labelId)->text(); }
    void click(int32_t id) { QTest::mouseClick(control<QWidget>(id), Qt::LeftButton); }
    void trigger(QAction* WindowActions::*action) { (window->actions().*action)->trigger(); }
    int steps() const { return window->history().stack().count(); }

    // The plays that carried an image (stops left out).
    size_t soundsPlayed() const { return services.only(DeliveryEvent::Play).size(); }

    // A sound document file in the fixture's folder holding `params`; its path.
    std::string writeDocumentFile(const char* name, const SoundParameters& params)
    {
        const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
        if (!writeFileAtomically(path, writeDocument(params)).ok)
            qFatal("cannot write %s", path.c_str());
        return path;
    }

    QTemporaryDir folder;
    QSettings settings;
    RecordingServices services;
    std::unique_ptr<CMainWindow> window;

private:
    void open()
    {
#ifdef KALVITONE_BUILD_DATA_DIR
        setLibraryFolder(KALVITONE_BUILD_DATA_DIR);
#endif
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        window = std::make_unique<CMainWindow>(settings);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(10);
    }
};

} // namespace kalvitone::testing
