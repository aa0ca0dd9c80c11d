// The program's window around the main window's area: the area unchanged inside it, the menus
// and their shortcuts standing for the area's commands, the View toggles, what is remembered
// between runs (shown parts, recent documents, the sound at exit), the document's name and
// changed state, the question before a changed sound is lost, Save in place and the names the
// file dialogs offer, and the waveform strip after Play, Copy and Export.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "design/Categories.h"
#include "engine/RenderPipeline.h"
#include "platform/MessageBoxes.h"
#include "program/DeliveryServices.h"
#include "program/RenderSound.h"
#include "resources/DialogTemplate.h"
#include "resources/HelpTopics.h"
#include "resources/HelpWindowIds.h"
#include "ui/HelpDialog.h"
#include "ui/WaveformStrip.h"
#include "ui/WindowSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QToolBar>

#include <optional>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

// Runs the whole program window through FrameFixture, which stands in for everything outside it:
// it answers the dialogs, records messages, file requests and delivered sounds, and holds the
// settings and a temporary folder. A test sets chosenPath, answer or choice first, then triggers a
// menu entry or clicks a control by id, and afterwards reads the records. The sound itself is the
// global soundParameters and the last rendered image is lastImage, both shared with the window.
// reopen() closes the window and starts another on the same settings, which is how the tests check
// what is remembered between runs.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theAreaKeepsItsTemplateLayout();
    void menuEntriesAndShortcuts();
    void menuEntriesRunTheAreaCommands();
    void exitEscapeAndCloseEndTheWindow();
    void saveWritesInPlaceAndTheDialogsSuggestAName();
    void viewTogglesAreRemembered();
    void recentDocumentsAndDocumentState();
    void reopenLastSoundBringsBackTheSoundAtExit();
    void aGoneRecentDocumentAndADamagedLastSoundAreReported();
    void stripShowsTheLastRender();
    void stripFollowsEveryChangeWithoutPlaying();
    void stripCountsClippedSamplesAtTheSoundsClipLevel();
    void stripIsSharpAtDoubleDensity();
    void stripDragGivesAWaveFileNamedAfterTheSound();
    void droppedFilesLoadAndUndo();
    void aRefusedDropSaysWhy();
    void aTableFileOpensIntoTheCurveChosen();
    void playOnChangeWithoutSoundIsToldOnce();
    void everySettingIsReachableWithTabAndNamed();
    void helpMenuOpensTheHelpWindowOnATopic();
    void exportAsWritesEachFormat();
    void eachKindOfDialogOpensInItsLastFolder();
};

namespace {

// Drags `path` over `target` of the window and drops it there, as Qt delivers a drop; whether
// the window took it.
bool dropFile(CMainWindow& window, QWidget* target, const QString& path)
{
    QMimeData data;
    // The path travels as a file URL, the form in which file managers hand over dragged files.
    data.setUrls({QUrl::fromLocalFile(path)});
    // The events go to the window and not to the target, so the point must be in the window's
    // coordinates; the window works out from it what lies below.
    const QPoint at = target->mapTo(&window, target->rect().center());
    // Qt sends enter, move and drop in this order, and a window may prepare in one what it answers
    // in the next.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    // A refused move gets no drop from Qt, so the helper stops here as well. It sends no leave
    // event, so whatever the window shows for a refused drag stays.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

// Compares the controls with the dialog template, then the order of menu bar, toolbar, area and
// strip from top to bottom, and at last the focus at start.
void MainWindowTest::theAreaKeepsItsTemplateLayout()
{
    FrameFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Kalvitone 1.0"));
    CMainDialog& area = f.window->area();
    const BuiltDialog& built = area.builtControls();
    // Every control where a window of its own would have it, relative to the area.
    for (const ControlTemplate& c : mainWindowTemplate().controls) {
        // Controls are looked up by id, so entries without one cannot be checked; icons are left
        // out too.
        if (c.id == NoControlId || c.kind == ControlKind::Icon)
            continue;
        // The template is in dialog units; the built dialog's own units turn them into pixels, so
        // the check holds for any font size.
        QCOMPARE(built.controls.value(c.id)->geometry(), built.units.toPixels(c.x, c.y, c.width, c.height));
    }
    // Menu bar and toolbar above the area, the strip below it.
    const QPoint areaTop = area.mapTo(f.window.get(), QPoint(0, 0));
    // The area and the strip are mapped into the window's coordinates first; only then can their
    // edges be compared with those of the menu bar and the toolbar.
    QVERIFY(f.window->menuBar()->geometry().bottom() < areaTop.y());
    QVERIFY(f.window->toolBar().geometry().bottom() < areaTop.y());
    QVERIFY(f.window->strip().mapTo(f.window.get(), QPoint(0, 0)).y() >= areaTop.y() + area.height());
    // Play >> has the focus at start, so Enter plays.
    QCOMPARE(QApplication::focusWidget(), f.control<QWidget>(3));
    // Clears what start-up may have recorded, so that the count below belongs to the Enter key
    // alone.
    f.services.events.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.soundsPlayed(), size_t(1));
}

void MainWindowTest::menuEntriesAndShortcuts()
{
    FrameFixture f;
    using A = WindowActions;
    // Member pointers let one table name the entries without a window to take them from.
    const struct {
        QAction* A::*action;
        const char* shortcuts;
    } cases[] = {
        {&A::load, "Ctrl+O"},
        {&A::save, "Ctrl+S"},
        {&A::saveAs, "Ctrl+Shift+S"},
        {&A::exportFile, "Ctrl+E"},
        {&A::copy, "Ctrl+C"},
        {&A::undo, "Ctrl+Z"},
        {&A::redo, "Ctrl+Shift+Z, Ctrl+Y"},
        {&A::help, "F1"},
        {&A::exit, "Ctrl+Q"},
    };
    for (const auto& c : cases) {
        QAction* entry = f.window->actions().*c.action;
        QStringList shortcuts;
        // All keys of an entry are joined in order, so an extra, missing or swapped key fails:
        // Redo must give "Ctrl+Shift+Z, Ctrl+Y". toString() gives the portable form, which does
        // not change with the system's language.
        for (const QKeySequence& key : entry->shortcuts())
            shortcuts << key.toString();
        QCOMPARE(shortcuts.join(QStringLiteral(", ")), QString::fromLatin1(c.shortcuts));
        // Shown in its menu.
        QVERIFY2(!entry->associatedObjects().isEmpty(), qPrintable(entry->text()));
    }
    // The generators' keys, in the order of the categories: Ctrl+1 ... Ctrl+9, Ctrl+0, then none.
    const QList<QAction*>& generators = f.window->actions().generators;
    QCOMPARE(generators[0]->shortcut().toString(), QStringLiteral("Ctrl+1"));
    QCOMPARE(generators[8]->shortcut().toString(), QStringLiteral("Ctrl+9"));
    QCOMPARE(generators[9]->shortcut().toString(), QStringLiteral("Ctrl+0"));
    QVERIFY(generators[10]->shortcut().isEmpty());
    QStringList menus;
    // The ampersand only marks the menu's access key and is not part of the name.
    for (QAction* menu : f.window->menuBar()->actions())
        menus << menu->text().remove(QLatin1Char('&'));
    QCOMPARE(menus, (QStringList {"File", "Edit", "Sound", "Library", "View", "Help"}));
}

// Follows each menu entry to its effect outside the window: what was handed to playback, what
// landed on the clipboard, and the field and check box behind Loop.
void MainWindowTest::menuEntriesRunTheAreaCommands()
{
    FrameFixture f;
    f.services.events.clear();
    f.trigger(&WindowActions::play);
    QCOMPARE(f.soundsPlayed(), size_t(1));
    // Compares addresses and not contents: playback gets the very image that lastImage holds, not
    // another one with the same bytes.
    QCOMPARE(f.services.plays().back().image, lastImage.get());

    f.trigger(&WindowActions::stop);
    // Stop reaches the services as a play without an image. soundsPlayed() leaves it out, which is
    // why Replay brings the count to 2 and not 3.
    QCOMPARE(f.services.plays().back().image, nullptr);
    f.trigger(&WindowActions::replay);
    QCOMPARE(f.soundsPlayed(), size_t(2));

    f.trigger(&WindowActions::copy);
    QCOMPARE(f.services.clipboard(), lastImage->bytes);

    // Loop follows the field both ways.
    f.trigger(&WindowActions::loop);
    QCOMPARE(soundParameters.loopOn, 1);
    // The menu entry changes the field and the box follows; the click after it goes the other way,
    // from the box to the menu entry.
    QVERIFY(f.control<QAbstractButton>(27)->isChecked());
    f.click(27);
    QVERIFY(!f.window->actions().loop->isChecked());

    // A shortcut reaches the area's command while the focus is inside the area.
    f.services.events.clear();
    // The key goes to the Play button, a child of the area, so it reaches Copy only if the
    // shortcut works across the whole window. The records were cleared before, so the earlier copy
    // cannot satisfy the check.
    QTest::keyClick(f.control<QWidget>(3), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!f.services.clipboard().empty());
}

// Tries four ways out with five cases each. All ways must ask the same question and obey the same
// answer, so a way that bypasses the question fails here.
void MainWindowTest::exitEscapeAndCloseEndTheWindow()
{
    using platform::MessageAnswer;
    // A changed sound brings the question; the answer decides whether the window goes.
    struct Case {
        const char* name;
        bool changed;
        MessageAnswer answer;
        bool saveDialogGivesPath; // for Save: the Save As dialog chooses a file, else is cancelled
        bool ends;
    };
    const Case cases[] = {
        {"unchanged", false, MessageAnswer::Cancel, false, true},
        {"changed, Cancel", true, MessageAnswer::Cancel, false, false},
        {"changed, Discard", true, MessageAnswer::Discard, false, true},
        {"changed, Save", true, MessageAnswer::Save, true, true},
        {"changed, Save, dialog cancelled", true, MessageAnswer::Save, false, false},
    };
    for (const char* how : {"Exit button", "File Exit", "Escape", "close box"}) {
        for (const Case& c : cases) {
            const QByteArray name = QByteArray(how) + ": " + c.name;
            // Each combination needs its own window and folder, because a case may end the window
            // or leave a saved file behind.
            FrameFixture f;
            if (c.changed)
                f.click(1047); // echo on
            f.answer = c.answer;
            const std::string saved = f.folder.filePath(QStringLiteral("saved.kvt")).toStdString();
            // Without a path the Save dialog counts as cancelled, and then the window must stay
            // although the answer was Save.
            if (c.saveDialogGivesPath)
                f.chosenPath = saved;
            // The spy has to exist before the way out is taken, since the signal may be sent
            // during that very call.
            QSignalSpy finished(f.window.get(), &CMainWindow::finished);
            const QString way = QString::fromLatin1(how);
            if (way == "Exit button")
                f.click(2);
            else if (way == "File Exit")
                f.trigger(&WindowActions::exit);
            else if (way == "Escape")
                QTest::keyClick(f.control<QWidget>(3), Qt::Key_Escape);
            else
                f.window->close();
            // An unchanged sound asks nothing; a changed one asks exactly once, also when closing
            // goes on to a Save dialog.
            QVERIFY2(f.messages.size() == (c.changed ? 1u : 0u), name);
            if (c.changed)
                QVERIFY2(f.messages[0].style == platform::MessageStyle::SaveDiscardCancelQuestion, name);
            QVERIFY2(finished.count() == (c.ends ? 1 : 0), name);
            // The window is gone exactly when the case says it ends; "finished" alone would not
            // show a window left open.
            QVERIFY2(f.window->isVisible() != c.ends, name);
            // Checked in every case, so a file written after Discard or Cancel would be noticed
            // too.
            QVERIFY2(QFileInfo::exists(QString::fromStdString(saved)) == c.saveDialogGivesPath, name);
            if (c.saveDialogGivesPath)
                QVERIFY2(readFileStart(saved, 1 << 20).bytes == writeDocument(soundParameters), name);
        }
    }
}

// The first half has no document, so each command must ask and offer a name; the second half has
// one, so Save must write without asking.
void MainWindowTest::saveWritesInPlaceAndTheDialogsSuggestAName()
{
    FrameFixture f;
    // A fixed seed makes the generated name predictable: category "laser" and seed 42 give
    // "laser-42".
    f.window->commands().seedSource = [] { return uint64_t(42); };
    f.trigger(&WindowActions::saveAs);
    f.window->commands().generate(*design::findCategory("laser"));
    // Every dialog is cancelled from here on. The requests are still recorded, and the sound gets
    // no document that would change the later names.
    f.chosenPath = std::nullopt;
    f.trigger(&WindowActions::save); // no document yet: asks as Save As does
    f.trigger(&WindowActions::exportWave);
    f.trigger(&WindowActions::exportFlac);
    // The requests lie in the order of the commands: Save As, Save, Wave, FLAC. The checks by
    // index depend on it.
    QCOMPARE(f.requests.size(), size_t(4));
    QCOMPARE(f.requests[0].suggestedName, std::string()); // the default sound has no name yet
    QCOMPARE(f.requests[1].suggestedName, std::string("laser-42.kvt"));
    QCOMPARE(f.requests[2].suggestedName, std::string("laser-42.wav"));
    QCOMPARE(f.requests[3].suggestedName, std::string("laser-42.flac"));

    // Once the sound has a file, Save writes it there without a dialog; Save As asks, offering
    // the document's name.
    const std::string path = f.writeDocumentFile("boom.kvt", soundParameters);
    QVERIFY(f.window->openDocument(QString::fromStdString(path)));
    f.click(1047); // echo on
    f.trigger(&WindowActions::save);
    // Still four requests: this Save opened no dialog.
    QCOMPARE(f.requests.size(), size_t(4));
    QCOMPARE(readFileStart(path, 1 << 20).bytes, writeDocument(soundParameters));
    QVERIFY(!f.window->soundChanged());
    f.trigger(&WindowActions::saveAs);
    // The dialog is cancelled again; only the name it offered matters here.
    QCOMPARE(f.requests.back().suggestedName, std::string("boom.kvt"));
    QCOMPARE(f.requests.back().title, std::string("Save Kalvitone 1.0 File"));
}

void MainWindowTest::viewTogglesAreRemembered()
{
    FrameFixture f;
    QVERIFY(f.window->toolBar().isVisible());
    QVERIFY(f.window->strip().isVisible());
    // The entries are toggles and both parts start out visible, so one trigger hides each.
    f.trigger(&WindowActions::showWaveform);
    f.trigger(&WindowActions::showToolbar);
    QVERIFY(!f.window->toolBar().isVisible());
    QVERIFY(!f.window->strip().isVisible());
    f.trigger(&WindowActions::playOnChange);

    // The new window has nothing but the settings to learn from, so these checks fail if a toggle
    // changes the window without being stored.
    f.reopen();
    QVERIFY(!f.window->toolBar().isVisible());
    QVERIFY(!f.window->strip().isVisible());
    QVERIFY(f.window->playOnChange().enabled());
    // The way back is tested too: a stored "hidden" must be replaced when the part is shown again.
    f.trigger(&WindowActions::showToolbar);
    f.reopen();
    QVERIFY(f.window->toolBar().isVisible());
}

// Follows one window through two loads, a change, an undo and a save, then checks in a second
// window what was kept. The two documents differ from the start sound and from each other, so each
// load can be seen in the fields.
void MainWindowTest::recentDocumentsAndDocumentState()
{
    FrameFixture f;
    QCOMPARE(f.window->strip().documentText(), QStringLiteral("New sound"));
    SoundParameters other = soundParameters;
    other.echoOn = 1;
    const std::string first = f.writeDocumentFile("first.kvt", other);
    other.noiseOn = 1;
    const std::string second = f.writeDocumentFile("second.kvt", other);

    // The first document is loaded through the menu and the second through the area's button; both
    // ways must feed the recent list.
    f.chosenPath = first;
    f.trigger(&WindowActions::load);
    QCOMPARE(soundParameters.echoOn, 1);
    QCOMPARE(f.window->strip().documentText(), QStringLiteral("first.kvt"));
    f.click(1008); // "Stereo"
    QVERIFY(f.window->soundChanged());
    QCOMPARE(f.window->strip().documentText(), QStringLiteral("first.kvt, changed since loaded or saved"));
    // Undoing back to what was loaded is no change.
    f.trigger(&WindowActions::undo);
    QVERIFY(!f.window->soundChanged());

    f.chosenPath = second;
    f.click(12);
    // The newest document comes first.
    const QStringList expected {QString::fromStdString(second), QString::fromStdString(first)};
    QCOMPARE(f.settings.value(settings::RecentFiles).toStringList(), expected);

    // A save makes the saved file the document, and the newest entry.
    const std::string saved = f.folder.filePath(QStringLiteral("saved.kvt")).toStdString();
    f.chosenPath = saved;
    // The sound is changed before it is saved, so the cleared changed state comes from the save
    // and not from the load before it.
    f.click(29); // "Boost"
    f.trigger(&WindowActions::saveAs);
    QVERIFY(!f.window->soundChanged());
    QCOMPARE(f.window->documentPath(), QString::fromStdString(saved));

    f.reopen();
    QCOMPARE(f.settings.value(settings::RecentFiles).toStringList().first(), QString::fromStdString(saved));
    // Start-up still starts from the default sound; a recent entry opens like Load.
    QCOMPARE(soundParameters.echoOn, 0);
    QVERIFY(f.window->openDocument(QString::fromStdString(first)));
    QCOMPARE(soundParameters.echoOn, 1);
    // Opening a recent document is one undo step, as any other load.
    QCOMPARE(f.steps(), 1);
    // A recent document that has gone is reported as Load reports it.
    QVERIFY(!f.window->openDocument(f.folder.filePath(QStringLiteral("gone.kvt"))));
    QCOMPARE(f.messages.back().text, std::string("Could not open the read file!"));
}

// The window stores its sound when it closes and starts the next time with the default sound; only
// the menu entry brings the stored one back, as a step that can be undone.
void MainWindowTest::reopenLastSoundBringsBackTheSoundAtExit()
{
    FrameFixture f;
    f.click(1047); // echo on
    f.click(37);   // noise on
    // A copy, because reopening resets the global sound.
    const SoundParameters atExit = soundParameters;
    f.reopen();
    QCOMPARE(soundParameters.echoOn, 0);
    QVERIFY(f.window->actions().reopenLast->isEnabled());
    f.trigger(&WindowActions::reopenLast);
    QVERIFY(soundParameters == atExit);
    QVERIFY(f.control<QAbstractButton>(1047)->isChecked());
    f.trigger(&WindowActions::undo);
    QCOMPARE(soundParameters.echoOn, 0);
}

void MainWindowTest::aGoneRecentDocumentAndADamagedLastSoundAreReported()
{
    FrameFixture f;
    const QString kept = QString::fromStdString(f.writeDocumentFile("kept.kvt", soundParameters));
    const QString gone = f.folder.filePath(QStringLiteral("gone.kvt"));
    // The list is written while the old window is open and read by the next one, so the gone file
    // gets an entry without ever having been opened.
    f.settings.setValue(settings::RecentFiles, QStringList {gone, kept});
    f.reopen();
    // Finds the entry by the path kept in its data. It searches again on every call because
    // entries come and go with the list, and gives null once the path has left the menu.
    const auto recentEntry = [&f](const QString& path) -> QAction* {
        for (QAction* action : f.window->findChildren<QAction*>())
            if (action->data().toString() == path)
                return action;
        return nullptr;
    };
    QVERIFY(recentEntry(gone));

    // Cancel keeps the entry; OK removes it. Either way the question names the file.
    for (const platform::MessageAnswer answer :
         {platform::MessageAnswer::Cancel, platform::MessageAnswer::Ok}) {
        // Cancel has to come first: OK removes the entry, and the second round still needs it.
        f.answer = answer;
        recentEntry(gone)->trigger();
        QVERIFY(f.messages.back().text.find(gone.toStdString()) != std::string::npos);
        QCOMPARE(f.messages.back().style, platform::MessageStyle::OkCancelQuestion);
    }
    // Only the gone path was removed; the other document keeps its place.
    QCOMPARE(f.settings.value(settings::RecentFiles).toStringList(), QStringList {kept});
    QVERIFY(!recentEntry(gone));
    QVERIFY(recentEntry(kept));

    // A stored last sound that is damaged is reported, and the sound stays as it was.
    f.answer = platform::MessageAnswer::Ok;
    f.settings.setValue(settings::LastSound, QByteArray("not a sound"));
    const SoundParameters before = soundParameters;
    // The number of undo steps is kept as well, so a failed reopening that leaves an empty step
    // behind is noticed.
    const int steps = f.steps();
    f.trigger(&WindowActions::reopenLast);
    QCOMPARE(f.messages.back().text, std::string("Could not reopen the last sound!"));
    QVERIFY(!f.messages.back().detail.empty());
    QVERIFY(soundParameters == before);
    QCOMPARE(f.steps(), steps);
}

// Goes through Play, Stop, Copy and Export and checks each time that the strip shows the image
// just rendered, and that its cursor runs only while a sound plays.
void MainWindowTest::stripShowsTheLastRender()
{
    FrameFixture f;
    CWaveformStrip& strip = f.window->strip();
    QVERIFY(!strip.hasRender());
    f.click(3);
    QVERIFY(strip.hasRender());
    QCOMPARE(strip.shownImage(), lastImage->bytes);
    // The default sound: 0.750 s of 8-bit mono at 22050 per second.
    QVERIFY2(strip.formatText().startsWith(
                 QStringLiteral("0.750 s \u00b7 22,050 Hz 8-bit mono \u00b7 16,581 bytes "
                                "\u00b7 rendered in ")),
             qPrintable(strip.formatText()));
    // Levels are matched by their form and not by their numbers, so a small change in the
    // rendering does not break the test; only "0 clipped" is fixed. The 16,581 bytes above are
    // 16,537 samples of one byte and a header of 44.
    const QRegularExpression levels(
        QStringLiteral("^peak -?\\d+\\.\\d dBFS \u00b7 true peak [-+]?\\d+\\.\\d dBTP "
                       "\u00b7 -\\d+\\.\\d LUFS \u00b7 0 clipped$"));
    QVERIFY2(levels.match(strip.levelText()).hasMatch(), qPrintable(strip.levelText()));
    QVERIFY(strip.cursorRunning());
    f.click(17);
    QVERIFY(!strip.cursorRunning());

    // Copy and Export draw what they rendered.
    f.click(1008); // stereo: two channels
    f.click(10);
    QCOMPARE(strip.shownImage(), lastImage->bytes);
    QVERIFY(!strip.cursorRunning());
    f.chosenPath = f.folder.filePath(QStringLiteral("out.wav")).toStdString();
    f.click(1004); // 16 bit
    f.click(6);
    QCOMPARE(strip.shownImage(), lastImage->bytes);
    // The same 16,537 samples now take two bytes in each of two channels: 16,537 * 4 + 44 =
    // 66,192.
    QVERIFY2(strip.formatText().contains(QStringLiteral("16-bit stereo \u00b7 66,192 bytes")),
             qPrintable(strip.formatText()));
}

// The strip also draws sounds that nobody plays. It does so a little after the change, so each
// step waits for a word in the format text that only the new sound gives.
void MainWindowTest::stripFollowsEveryChangeWithoutPlaying()
{
    FrameFixture f;
    CWaveformStrip& strip = f.window->strip();
    RenderContext context;
    // A change, a load and an undo: each is drawn once the sound rests, and nothing plays.
    // A slow start may have drawn the sound as it was before the change: wait for the change's.
    f.click(1004); // 16 bit
    QTRY_VERIFY(strip.formatText().contains(QStringLiteral("16-bit")));
    // lastImage is no help here, because the strip's own drawing leaves it empty; the expected
    // bytes are rendered afresh from the current fields.
    QCOMPARE(strip.shownImage(), renderFreshImage(soundParameters, context).bytes);

    SoundParameters loaded = soundParameters;
    loaded.mono = 0;
    QVERIFY(f.window->openDocument(QString::fromStdString(f.writeDocumentFile("wide.kvt", loaded))));
    QTRY_VERIFY(strip.formatText().contains(QStringLiteral("stereo")));
    QCOMPARE(strip.shownImage(), renderFreshImage(soundParameters, context).bytes);

    f.trigger(&WindowActions::undo);
    // "16-bit mono" could not be on show before, since the loaded sound was stereo, so the wait
    // ends only with the undone sound.
    QTRY_VERIFY(strip.formatText().contains(QStringLiteral("16-bit mono")));
    QCOMPARE(strip.shownImage(), renderFreshImage(soundParameters, context).bytes);
    QCOMPARE(f.soundsPlayed(), size_t(0));
    // Drawing for the strip must not count as a rendered sound, or Replay would have something to
    // play that was never asked for.
    QVERIFY(!lastImage);
}

// Counts the samples at Boost's limit by hand in the copied bytes and expects the strip to give
// the same number.
void MainWindowTest::stripCountsClippedSamplesAtTheSoundsClipLevel()
{
    FrameFixture f;
    // The same seed gives the same sound on every run, so the test cannot by chance get one that
    // never reaches the limit.
    f.window->commands().seedSource = [] { return uint64_t(42); };
    f.window->commands().generate(*design::findCategory("pickup"));
    // The loop below reads two bytes for each sample.
    f.click(1004); // 16 bit
    // The generated sound may already have Boost on, and a click would then turn it off.
    if (!soundParameters.boostOn)
        f.click(29);
    QVERIFY(soundParameters.boostOn);
    f.click(10); // Copy
    const std::vector<uint8_t> copied = f.services.only(testing::DeliveryEvent::Clipboard).back().bytes;
    size_t atBoostsLevel = 0;
    // Starts behind the header and takes two bytes at a time; the bound on at + 1 keeps an odd
    // last byte from being read as half a sample.
    for (size_t at = WaveHeaderSize; at + 1 < copied.size(); at += 2) {
        // The low byte comes first. F0 7F gives 0x7FF0 = 32752, and 10 80 gives 0x8010, which as a
        // signed value is -32752.
        const auto sample = int16_t(uint16_t(copied[at] | copied[at + 1] << 8));
        atBoostsLevel += sample == 32752 || sample == -32752;
    }
    // Without a single sample at the limit the comparison would be 0 with 0 and prove nothing.
    QVERIFY(atBoostsLevel > 0);
    QCOMPARE(f.window->strip().summary()->clippedSamples, atBoostsLevel);
    // The number in the text is grouped the English way, such as 1,234, whatever the system's
    // language.
    QVERIFY(f.window->strip().levelText().endsWith(
        QStringLiteral("%1 clipped").arg(QLocale(QLocale::English).toString(qulonglong(atBoostsLevel)))));
}

// Draws the same area at one and at two device pixels per unit. The second picture must have 600
// by 80 real pixels for an area of 300 by 40.
void MainWindowTest::stripIsSharpAtDoubleDensity()
{
    FrameFixture f;
    f.click(3);
    f.click(17); // no cursor over the outline
    const QSize area(300, 40);
    const QImage single = f.window->strip().picture(area, 1.0);
    const QImage twice = f.window->strip().picture(area, 2.0);
    QCOMPARE(single.size(), area);
    // One outline column per device pixel, not a stretched picture.
    QCOMPARE(twice.size(), area * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    // A column counts once, at its first outline pixel; the break keeps further ones from adding
    // to it.
    int litColumns = 0;
    for (int x = 0; x < twice.width(); ++x) {
        for (int y = 0; y < twice.height(); ++y) {
            if (twice.pixelColor(x, y) == QColor(0, 255, 0)) {
                ++litColumns;
                break;
            }
        }
    }
    QCOMPARE(litColumns, twice.width());
    // Only the strip's own colours in its picture: no blend of outline and background.
    const QSet<QRgb> colours {qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(128, 0, 0)};
    for (int y = 0; y < twice.height(); ++y) {
        for (int x = 0; x < twice.width(); ++x) {
            // The opaque bits are set before the lookup because qRgb makes opaque colours; only
            // red, green and blue are compared.
            if (!colours.contains(twice.pixel(x, y) | 0xff000000))
                QFAIL(qPrintable(QStringLiteral("blended pixel at %1, %2").arg(x).arg(y)));
        }
    }
}

// Dragging the strip hands over a real file. Its name comes from the document, with .wav for .kvt,
// and its bytes are those of the last render.
void MainWindowTest::stripDragGivesAWaveFileNamedAfterTheSound()
{
    FrameFixture f;
    SoundParameters boom = soundParameters;
    boom.noiseOn = 1;
    f.chosenPath = f.writeDocumentFile("boom.kvt", boom);
    f.click(12);
    f.click(3);
    QCOMPARE(f.window->strip().dragFileName(), QStringLiteral("boom.wav"));
    const QString path = f.window->strip().writeDragFile();
    QVERIFY(path.endsWith(QStringLiteral("/boom.wav")));
    const FileReadResult read = readFileStart(path.toStdString(), 1 << 20);
    QVERIFY(read.ok);
    QCOMPARE(read.bytes, lastImage->bytes);
}

// A table file holds one curve and does not say which, so the window asks. Cancelling must change
// nothing, and a choice must change that curve alone in one undo step.
void MainWindowTest::aTableFileOpensIntoTheCurveChosen()
{
    FrameFixture f;
    // Starts as a copy of the envelope, so only the values differ from a table the program has
    // made itself.
    CurveTable drawn = soundParameters.envelopeTable;
    drawn.values.fill(20000);
    std::vector<uint8_t> stream;
    drawn.writeStream(stream);
    const QString path = f.folder.filePath(QStringLiteral("flat.tbl"));
    QVERIFY(writeFileAtomically(path.toStdString(), stream).ok);
    const SoundParameters before = soundParameters;

    f.choice.reset(); // cancelled: nothing changes
    QVERIFY(!f.window->openFile(path));
    QVERIFY(soundParameters == before);
    // The answer is an index into this list, so its order matters: 0 is the waveform, 1 the
    // envelope, 2 FM.
    QCOMPARE(f.offeredChoices.back(), (std::vector<std::string> {"Base Waveform", "Envelope", "FM"}));

    f.choice = 1; // Envelope
    QVERIFY(f.window->openFile(path));
    QVERIFY(soundParameters.envelopeTable.values == drawn.values);
    QVERIFY(soundParameters.waveTable == before.waveTable && soundParameters.fmTable == before.fmTable);
    // One step in all: the cancelled attempt before added none.
    QCOMPARE(f.steps(), 1);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == before);
}

// Each case stops at the move, where the window must refuse and give the reason in the strip. No
// drop is sent, as Qt would send none.
void MainWindowTest::aRefusedDropSaysWhy()
{
    FrameFixture f;
    const QString document = QString::fromStdString(f.writeDocumentFile("one.kvt", soundParameters));
    const QString table = f.folder.filePath(QStringLiteral("curve.tbl"));
    // The ten bytes are no real curve, but the message expected for this file is about the place
    // it was dropped on.
    QVERIFY(writeFileAtomically(table.toStdString(), std::vector<uint8_t>(10, 0)).ok);
    const QString text = f.folder.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFileAtomically(text.toStdString(), {'x'}).ok);
    // "said" is a part of the message, so the wording around it, such as a folder's name, may
    // vary.
    const struct {
        const char* name;
        QList<QUrl> urls;
        QWidget* over;
        const char* said;
    } cases[] = {
        {"two documents",
         {QUrl::fromLocalFile(document), QUrl::fromLocalFile(document)},
         &f.window->area(),
         "Drop one file at a time (2 were dragged)."},
        {"a folder", {QUrl::fromLocalFile(f.folder.path())}, &f.window->area(), "is a folder"},
        {"a table off the panes",
         {QUrl::fromLocalFile(table)},
         f.control<QWidget>(3),
         "Drop a table on a curve pane"},
        {"another kind of file",
         {QUrl::fromLocalFile(text)},
         &f.window->area(),
         "notes.txt is no sound document"},
        {"a file elsewhere",
         {QUrl(QStringLiteral("https://example.org/a.kvt"))},
         &f.window->area(),
         "on this computer"},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        const QPoint at = c.over->mapTo(f.window.get(), c.over->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(f.window.get(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(f.window.get(), &move);
        QVERIFY2(!move.isAccepted(), c.name);
        QVERIFY2(f.window->strip().status().contains(QString::fromUtf8(c.said)),
                 qPrintable(f.window->strip().status()));
        // The reason belongs to the drag and must go with it; the next case then starts with an
        // empty status.
        QDragLeaveEvent leave;
        QApplication::sendEvent(f.window.get(), &leave);
        QVERIFY(f.window->strip().status().isEmpty());
    }
    // None of the refused files may have left an undo step.
    QCOMPARE(f.steps(), 0);
}

namespace {

// Playback that finds no sound server: each play shows the program's error box.
class SilentServices final : public DeliveryServices {
public:
    // Takes the place of the services in use and remembers them, so that the destructor can put
    // them back. Objects of this class must end in the reverse order of their making, and before
    // the services they replaced.
    SilentServices() : previous_(&deliveryServices()) { setDeliveryServices(this); }
    ~SilentServices() override { setDeliveryServices(previous_); }
    void playSound(const WaveImage* image, uint32_t) override
    {
        // A null image means stop, which cannot fail and shows no box.
        if (image)
            platform::showErrorMessage(nullptr, "Could not play the sound!", "no sound server answers");
    }
    bool copyWaveToClipboard(const std::vector<uint8_t>&) override { return true; }
    void showError(const std::string& message, const std::string& detail) override
    {
        // Goes through the same message box as the program, so the fixture records it with the
        // others.
        platform::showErrorMessage(nullptr, message, detail);
    }

private:
    // Not owned; it must outlive this object.
    DeliveryServices* previous_;
};

} // namespace

// With Play on Change every change would bring up the same error box. The first failure shows one,
// later ones only keep the strip's status, and a play that sounds makes the next failure count as
// the first again.
void MainWindowTest::playOnChangeWithoutSoundIsToldOnce()
{
    FrameFixture f;
    // Declared after the fixture and so destroyed before it, which puts the fixture's services
    // back in time. It is built in place because it registers its own address.
    std::optional<SilentServices> silent(std::in_place);
    f.window->playOnChange().setEnabled(true);
    // Each step: a click (a setting, which Play on Change plays, or Play itself), with or without
    // a sound server; the boxes shown so far and whether the strip still says it is silent.
    const struct {
        // The box counts add up over all steps: 1, 1, 1, 2, 2, 2, 3. A step shows a new box only
        // where the number rises, and the step with sound leaves it at 2.
        const char* name;
        int32_t control;
        bool sound;
        size_t boxes;
        bool saysSilent;
    } steps[] = {
        {"a first change is told in a box", 1008, false, 1, true},
        {"later changes only in the strip", 1004, false, 1, true},
        {"and again", 1003, false, 1, true},
        {"Play itself still tells its failure", 3, false, 2, true},
        {"a failed Play leaves Play on Change told", 1008, false, 2, true},
        {"a play that sounds clears the word", 3, true, 2, false},
        {"after which a failure is told again", 1004, false, 3, true},
    };
    for (const auto& step : steps) {
        // Dropping the silent services brings back the fixture's, where playing works; a later
        // silent step installs them anew.
        if (step.sound)
            silent.reset();
        else if (!silent)
            silent.emplace();
        f.click(step.control);
        // Play on Change waits a moment after the click, so the result is read only when nothing
        // is pending any more. For Play itself the wait ends at once.
        QTRY_VERIFY(!f.window->playOnChange().pending());
        QVERIFY2(f.messageTexts().size() == step.boxes, step.name);
        QVERIFY2(f.messageTexts().back() == "Could not play the sound!", step.name);
        QVERIFY2(f.window->strip().status().contains(QStringLiteral("no sound server answers")) ==
                     step.saysSilent,
                 step.name);
    }
    // Switched off while both service objects are still there, so that no delayed play starts
    // during the clean-up.
    f.window->playOnChange().setEnabled(false);
}

// Goes through whole drops, unlike aRefusedDropSaysWhy: what the window takes, where it takes it,
// and that one undo brings the start sound back each time.
void MainWindowTest::droppedFilesLoadAndUndo()
{
    FrameFixture f;
    const SoundParameters start = soundParameters;
    SoundParameters other = soundParameters;
    other.echoOn = 1;
    const QString document = QString::fromStdString(f.writeDocumentFile("dropped.kvt", other));
    CurveTable flat = soundParameters.envelopeTable;
    flat.values.fill(20000);
    std::vector<uint8_t> stream;
    flat.writeStream(stream);
    const QString table = f.folder.filePath(QStringLiteral("flat.tbl"));
    QVERIFY(writeFileAtomically(table.toStdString(), stream).ok);

    // A document anywhere on the window, also on a pane.
    QVERIFY(dropFile(*f.window, f.control<QWidget>(16), document));
    QCOMPARE(soundParameters.echoOn, 1);
    QVERIFY(f.control<QAbstractButton>(1047)->isChecked());
    QCOMPARE(f.window->documentPath(), document);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == start);

    // A table only on a pane, into that pane's curve.
    QVERIFY(!dropFile(*f.window, f.control<QWidget>(16), table));
    QVERIFY(dropFile(*f.window, &f.window->area().envelopePreview, table));
    QVERIFY(soundParameters.envelopeTable == flat);
    QVERIFY(soundParameters.waveTable == start.waveTable);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == start);

    // Other files are refused; a broken document is reported as Load reports it.
    QVERIFY(!dropFile(*f.window, f.control<QWidget>(3), f.folder.filePath(QStringLiteral("notes.txt"))));
    const QString broken = f.folder.filePath(QStringLiteral("broken.kvt"));
    // The name is that of a document, so the drop itself is accepted and only loading finds the
    // content wrong. That is why dropFile gives true while the sound stays as it was.
    QVERIFY(writeFileAtomically(broken.toStdString(), std::vector<uint8_t>(1100, 0)).ok);
    QVERIFY(dropFile(*f.window, f.control<QWidget>(3), broken));
    QCOMPARE(f.messages.back().text, std::string("Invalid file format!"));
    QVERIFY(soundParameters == start);
}

// Walks through the window with the Tab key and collects the ids it meets, then asks of every bar
// and button that it was met and has a name for screen readers.
void MainWindowTest::everySettingIsReachableWithTabAndNamed()
{
    FrameFixture f;
    QSet<int> reached;
    // Must be more than the number of Tab stops; going round again does no harm, since the set
    // keeps each id once.
    for (int i = 0; i < 200; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // A widget without this property gives 0, so stops outside the area do not disturb the
        // walk.
        reached.insert(focused->property("controlId").toInt());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (auto it = f.window->area().builtControls().controls.cbegin();
         it != f.window->area().builtControls().controls.cend(); ++it) {
        QWidget* control = it.value();
        // Panes, labels and other controls are no settings and need not be reached.
        const bool setting = qobject_cast<QScrollBar*>(control) || qobject_cast<QAbstractButton*>(control);
        if (!setting)
            continue;
        QVERIFY2(reached.contains(it.key()),
                 qPrintable(QStringLiteral("control %1 is not in the Tab order").arg(it.key())));
        // A button's visible text serves as its name; a bar has no text and needs an accessible
        // name.
        QVERIFY2(!control->accessibleName().isEmpty() || !control->property("text").toString().isEmpty(),
                 qPrintable(QStringLiteral("control %1 has no name").arg(it.key())));
    }
    QCOMPARE(f.bar(1050)->accessibleName(), QStringLiteral("Echo delay"));
    // Names count from 1 while the ids start at 2020 and 2000, so 2022 and 2002 both belong to
    // harmonic 3.
    QCOMPARE(f.bar(2022)->accessibleName(), QStringLiteral("Harmonic 3 level"));
    QCOMPARE(f.control<QWidget>(2002)->accessibleName(), QStringLiteral("Harmonic 3 on"));
    QCOMPARE(f.control<QWidget>(1030)->accessibleName(), QStringLiteral("Envelope on"));
    QVERIFY(!f.window->area().envelopePreview.accessibleDescription().isEmpty());

    // Keys take the same steps as the mouse: Page Up a page up, Home and End the ends.
    CScrollRequestBar* delay = f.bar(1050);
    delay->setFocus();
    const int start = delay->value();
    QTest::keyClick(delay, Qt::Key_PageUp);
    // Page Up raises the value, here by the bar's page of 24, and Page Down must lead back to the
    // exact start.
    QCOMPARE(delay->value(), start + 24);
    QTest::keyClick(delay, Qt::Key_PageDown);
    QCOMPARE(delay->value(), start);
    QTest::keyClick(delay, Qt::Key_End);
    QCOMPARE(delay->value(), 250);
    QTest::keyClick(delay, Qt::Key_Home);
    QCOMPARE(delay->value(), 1);
}

// Opens the help through two menu entries, reads the text from inside the running dialog and
// checks that it is the right one and fits its label.
void MainWindowTest::helpMenuOpensTheHelpWindowOnATopic()
{
    FrameFixture f;
    const struct {
        QAction* WindowActions::*action;
        const char* text;
    } cases[] = {
        {&WindowActions::helpTheWindow, windowHelpText()},
        {&WindowActions::about, helpTopicText(HelpWindowId::About)},
    };
    for (const auto& c : cases) {
        QString shown;
        bool fits = false;
        // Set before the trigger, because the trigger does not return while the modal dialog is
        // open; the timer fires in the dialog's own event loop. The captured variables stay valid
        // because closing the dialog ends that call.
        QTimer::singleShot(50, [&] {
            auto* help = qobject_cast<CHelpDialog*>(QApplication::activeModalWidget());
            if (!help)
                return;
            auto* area = help->builtControls().control<QLabel>(1070);
            shown = area->text();
            // The text, wrapped to the label's width, may not need more height than the label has,
            // or its end would be cut off.
            fits = area->heightForWidth(area->width()) <= area->height();
            help->done(QDialog::Accepted);
        });
        f.trigger(c.action);
        QCOMPARE(shown, QString::fromUtf8(c.text));
        QVERIFY2(fits, qPrintable((f.window->actions().*c.action)->text()));
    }
}

// The name is typed without an extension, and each command must add its own and write its own
// format.
void MainWindowTest::exportAsWritesEachFormat()
{
    const struct {
        QAction* WindowActions::*action;
        const char* typed;   // what the user types in the dialog
        const char* written; // the file that results
        const char* magic;   // its first bytes
    } cases[] = {
        {&WindowActions::exportWave, "sound", "sound.wav", "RIFF"},
        {&WindowActions::exportFlac, "sound", "sound.flac", "fLaC"},
        {&WindowActions::exportOgg, "sound", "sound.ogg", "OggS"},
    };
    for (const auto& c : cases) {
        FrameFixture f;
        f.chosenPath = f.folder.filePath(QString::fromLatin1(c.typed)).toStdString();
        f.trigger(c.action);
        const FileReadResult read =
            readFileStart(f.folder.filePath(QString::fromLatin1(c.written)).toStdString(), 1 << 20);
        QVERIFY2(read.ok, c.written);
        // The size is checked first, because the comparison reads four bytes from the start.
        QVERIFY2(read.bytes.size() > 4 && std::equal(read.bytes.begin(), read.bytes.begin() + 4, c.magic),
                 c.written);
        // The exported sound is the last one, drawn in the strip; nothing played.
        QVERIFY2(f.window->strip().hasRender(), c.written);
        QCOMPARE(f.soundsPlayed(), size_t(0));
    }
}

// Load and Save share one remembered folder and Export has another. A folder is remembered when
// its dialog gives a path, and each request shows what was known before it.
void MainWindowTest::eachKindOfDialogOpensInItsLastFolder()
{
    FrameFixture f;
    QDir(f.folder.path()).mkpath(QStringLiteral("sounds"));
    QDir(f.folder.path()).mkpath(QStringLiteral("waves"));
    const std::string sounds = f.folder.filePath(QStringLiteral("sounds")).toStdString();
    const std::string waves = f.folder.filePath(QStringLiteral("waves")).toStdString();

    // Without a folder typed by the user, only the path chosen here can tell the window about
    // "sounds".
    f.chosenPath = f.writeDocumentFile("sounds/a.kvt", soundParameters);
    f.click(12); // Load...: no folder yet
    QCOMPARE(f.requests.back().folder, std::string());
    f.chosenPath = waves + "/a.wav";
    f.click(6); // Export...: its own kind, no folder yet
    QCOMPARE(f.requests.back().folder, std::string());
    // From here on every dialog is cancelled, so the later requests can only show the folders of
    // the first Load and the first Export.
    f.chosenPath.reset(); // a cancelled dialog changes no folder
    f.click(6);
    QCOMPARE(f.requests.back().folder, waves);
    f.click(14); // Save... asks for sound documents too
    QCOMPARE(f.requests.back().folder, sounds);

    // The folders must come from the settings now, separately for each kind.
    f.reopen();
    f.click(12);
    QCOMPARE(f.requests.back().folder, sounds);
    f.click(6);
    QCOMPARE(f.requests.back().folder, waves);
}

KALVITONE_WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
