// The main window's commands: Play >>, Replay, Stop, Copy and Export... as they reach the
// engine and the sound service, Clear, Exit, and the Help button with the help window it opens
// (always on About; Escape and the close box leave it open).

#include "tests/support/MainWindowFixture.h"
#include "tests/support/WindowTestMain.h"

#include "engine/WaveImage.h"
#include "files/FileIo.h"
#include "program/RenderSound.h"
#include "resources/HelpTopics.h"
#include "resources/HelpWindowIds.h"
#include "ui/CurveEditorDialog.h"
#include "ui/HelpDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <functional>

using namespace kalvitone;
using kalvitone::testing::MainWindowFixture;

namespace {

// The default sound: 16537 samples of 8-bit mono after the 44-byte header.
constexpr size_t DefaultImageSize = 44 + 16537;

// Runs `inside` once the modal window that `open` starts is up, then closes that window with
// Exit if `inside` has not, so that a failing check never leaves the test waiting.
void withModalWindow(const std::function<void()>& open, const std::function<void(QDialog&)>& inside)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            ran = true;
            inside(*dialog);
            if (dialog->isVisible())
                dialog->done(QDialog::Accepted);
        }
    });
    open();
    QVERIFY(ran);
}

QString helpText(const CHelpDialog& help) { return help.builtControls().control<QLabel>(1070)->text(); }

} // namespace

class MainDialogCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void playReplayStop();
    void enterPlaysWhenTheWindowOpens();
    void loopDecidesWhenPlaybackStarts();
    void copyPutsTheSoundOnTheClipboard();
    void copyReportsAClosedClipboard();
    void exportWritesAWaveFile();
    void clearRestoresDefaultsAndRedrawsPanes();
    void exitClosesTheWindow();
    void helpOpensOnAboutAndStaysOpenOnEscape();
    void changeButtonsWaitForTheCurveEditor();
    void everyHelpTopicFitsItsArea();
    void buttonNamesInHelpStayOnOneLine();
};

void MainDialogCommandsTest::playReplayStop()
{
    MainWindowFixture f;
    releaseLastImage();
    f.services.events.clear();

    // Replay before any Play does nothing.
    f.click(21);
    QVERIFY(f.services.plays().empty());

    f.click(3);
    QVERIFY(lastImage);
    QCOMPARE(lastImage->bytes.size(), DefaultImageSize);
    QCOMPARE(f.services.plays().back().image, lastImage.get());
    QCOMPARE(f.services.plays().back().flags, SoundFlags::PlayOnce);

    // A changed setting is not heard on Replay, which plays the same image again.
    const WaveImage* played = lastImage.get();
    f.bar(1020)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    f.click(17);
    QVERIFY(f.services.plays().back().image == nullptr);
    f.click(21);
    QCOMPARE(f.services.plays().back().image, played);
    QVERIFY(lastImage);

    // Play renders the new settings.
    f.click(3);
    QVERIFY(lastImage->bytes.size() > DefaultImageSize);
}

void MainDialogCommandsTest::enterPlaysWhenTheWindowOpens()
{
    MainWindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(QApplication::focusWidget(), f.control<QWidget>(3));
    f.services.events.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.services.plays().size(), size_t(1));
    QVERIFY(f.services.plays().back().image);
}

void MainDialogCommandsTest::loopDecidesWhenPlaybackStarts()
{
    MainWindowFixture f;
    f.click(3);
    const size_t plays = f.services.plays().size();
    // Switching Loop on does not touch the sound already playing; the next Replay loops.
    f.click(27);
    QCOMPARE(soundParameters.loopOn, 1);
    QCOMPARE(f.services.plays().size(), plays);
    f.click(21);
    QCOMPARE(f.services.plays().back().flags, SoundFlags::PlayLooping);
    f.click(3);
    QCOMPARE(f.services.plays().back().flags, SoundFlags::PlayLooping);
}

void MainDialogCommandsTest::copyPutsTheSoundOnTheClipboard()
{
    MainWindowFixture f;
    f.click(10);
    QCOMPARE(f.services.clipboard().size(), DefaultImageSize);
    QVERIFY(lastImage);
    QVERIFY(f.services.clipboard() == lastImage->bytes);
    QVERIFY(f.services.errorMessages().empty());
}

void MainDialogCommandsTest::copyReportsAClosedClipboard()
{
    MainWindowFixture f;
    f.services.clipboardOpens = false;
    f.click(10);
    QCOMPARE(f.services.errorMessages(), std::vector<std::string> {"Could not open clipboard!"});
    QVERIFY(lastImage); // the new image stays for Replay
}

void MainDialogCommandsTest::exportWritesAWaveFile()
{
    QTemporaryDir folder;
    MainWindowFixture f;
    const std::string typed = folder.filePath("whoosh").toStdString();
    f.chosenPath = typed;
    f.click(6);
    QCOMPARE(f.requests.size(), size_t(1));
    QCOMPARE(f.requests[0].kind, platform::FileDialogKind::Save);
    QCOMPARE(f.requests[0].filters.front().label, std::string("Wave (*.wav)"));

    const FileReadResult written = readFileStart(typed + ".wav", 1 << 20);
    QVERIFY(written.ok);
    QVERIFY(lastImage);
    QVERIFY(written.bytes == lastImage->bytes);
    QVERIFY(f.messageTexts().empty()); // a new file: no question

    // Exporting onto the same file asks first; Cancel writes nothing.
    f.answer = platform::MessageAnswer::Cancel;
    f.bar(1020)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    f.click(6);
    QCOMPARE(f.messageTexts().back(), "Do you wish to write over the file:\n\n" + typed + ".wav?");
    QVERIFY(readFileStart(typed + ".wav", 1 << 20).bytes == written.bytes);

    // Cancelling the dialog ends the command without a word.
    f.chosenPath.reset();
    f.messages.clear();
    f.click(6);
    QVERIFY(f.messageTexts().empty());
}

void MainDialogCommandsTest::clearRestoresDefaultsAndRedrawsPanes()
{
    MainWindowFixture f;
    soundParameters.loopOn = 1;
    f.click(3); // a looping sound
    f.click(1008);
    f.click(1004);
    f.click(1202);
    f.bar(1044)->triggerAction(QAbstractSlider::SliderToMinimum);
    soundParameters.waveTable.values.fill(1000); // as a curve edit would leave it
    const size_t plays = f.services.plays().size();
    f.panePaints.paints = 0;

    f.click(16);
    f.settle();
    QVERIFY(soundParameters == testing::shownDefaults());
    QVERIFY(!f.ticked(1008) && !f.ticked(27));
    QVERIFY(f.ticked(1003) && f.ticked(1201));
    QCOMPARE(f.barLabel(1044), QString("61%"));
    QCOMPARE(f.barLabel(1012), QString("480 Hz"));
    QCOMPARE(f.panePaints.paints, 3);
    // The sound goes on looping.
    QCOMPARE(f.services.plays().size(), plays);
    QVERIFY(lastImage);
}

void MainDialogCommandsTest::exitClosesTheWindow()
{
    MainWindowFixture f;
    f.click(2);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.window->result(), int(QDialog::Rejected));
}

void MainDialogCommandsTest::helpOpensOnAboutAndStaysOpenOnEscape()
{
    MainWindowFixture f;
    const QString about = QString::fromUtf8(helpTopicText(HelpWindowId::About));
    const QString tips = QString::fromUtf8(helpTopicText(8));
    QVERIFY(about.startsWith("Kalvitone 1.0"));

    for (int opening = 0; opening < 2; ++opening) {
        withModalWindow([&] { f.click(1065); },
                        [&](QDialog& dialog) {
                            auto* help = qobject_cast<CHelpDialog*>(&dialog);
                            QVERIFY(help);
                            QCOMPARE(help->windowTitle(), QString("Kalvitone 1.0 Help"));
                            // It opens on About, also after another topic was shown the last time.
                            QCOMPARE(helpText(*help), about);
                            QTest::mouseClick(help->builtControls().controls.value(8), Qt::LeftButton);
                            QCOMPARE(helpText(*help), tips);
                            QTest::mouseClick(help->builtControls().controls.value(8), Qt::LeftButton);
                            QCOMPARE(helpText(*help), tips);
                            if (opening == 0) {
                                QTest::keyClick(help, Qt::Key_Escape);
                                QVERIFY(help->isVisible());
                                QCOMPARE(helpText(*help), about);
                                QTest::mouseClick(help->builtControls().controls.value(8), Qt::LeftButton);
                                help->close(); // the close box
                                QVERIFY(help->isVisible());
                                QCOMPARE(helpText(*help), about);
                                QTest::mouseClick(help->builtControls().controls.value(26), Qt::LeftButton);
                                QVERIFY(helpText(*help).contains("MIT License"));
                            }
                            QTest::mouseClick(help->builtControls().controls.value(1), Qt::LeftButton);
                            QVERIFY(!help->isVisible());
                            QCOMPARE(help->result(), int(QDialog::Accepted));
                        });
    }
}

void MainDialogCommandsTest::changeButtonsWaitForTheCurveEditor()
{
    // The three buttons open the program's curve editor; without one they are disabled.
    {
        MainWindowFixture f;
        for (int id : {1013, 1021, 1034})
            QVERIFY(f.control<QPushButton>(id)->isEnabled());
    }
    setCurveEditorLauncher(nullptr);
    {
        MainWindowFixture f;
        for (int id : {1013, 1021, 1034})
            QVERIFY(!f.control<QPushButton>(id)->isEnabled());
    }
    setCurveEditorLauncher(&editCurveTable);
}

void MainDialogCommandsTest::everyHelpTopicFitsItsArea()
{
    CHelpDialog help;
    auto* area = help.builtControls().control<QLabel>(1070);
    for (const HelpTopic& topic : helpTopics()) {
        const QString text = QString::fromUtf8(topic.text);
        help.showTopic(text);
        QVERIFY2(area->heightForWidth(area->width()) <= area->height(),
                 qPrintable(QString("topic %1 needs %2 pixels, has %3")
                                .arg(topic.buttonId)
                                .arg(area->heightForWidth(area->width()))
                                .arg(area->height())));
    }
}

void MainDialogCommandsTest::buttonNamesInHelpStayOnOneLine()
{
    // "Play >>" names a button: wrapped between its two parts it no longer reads as one. The
    // text is laid out as the area lays it out (its font, its width, words wrapped).
    CHelpDialog help;
    auto* area = help.builtControls().control<QLabel>(1070);
    const QRegularExpression buttonName(QStringLiteral("Play.>>"));
    int seen = 0;
    for (const HelpTopic& topic : helpTopics()) {
        QTextDocument document;
        document.setDefaultFont(area->font());
        document.setDocumentMargin(0);
        document.setPlainText(QString::fromUtf8(topic.text));
        document.setTextWidth(area->contentsRect().width());
        document.documentLayout()->documentSize(); // lays the text out
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QRegularExpressionMatchIterator matches = buttonName.globalMatch(block.text());
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                const QTextLayout* layout = block.layout();
                ++seen;
                QVERIFY2(layout->lineForTextPosition(match.capturedStart()).lineNumber() ==
                             layout->lineForTextPosition(match.capturedEnd() - 1).lineNumber(),
                         qPrintable(QString("topic %1 wraps \"Play >>\" at %2")
                                        .arg(topic.buttonId)
                                        .arg(match.capturedStart())));
            }
        }
    }
    QVERIFY(seen > 0);
}

KALVITONE_WINDOW_TEST_MAIN(MainDialogCommandsTest)
#include "MainDialogCommandsTest.moc"
