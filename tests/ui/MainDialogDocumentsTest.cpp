// Save... and Load... through real files in a temporary folder: the round trip, the extension
// rule (the file's own name decides, not its folders), the overwrite question answered Cancel
// and OK, loads that fail changing nothing while the window is refreshed all the same (a named
// pipe refused at once), writes that fail being reported with the old file kept, and saving
// through a symbolic link.

#include "tests/support/MainWindowFixture.h"
#include "tests/support/WindowTestMain.h"

#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "program/ProgramSound.h"
#include "ui/SaveTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace kalvitone;
using kalvitone::testing::MainWindowFixture;

namespace {

std::vector<uint8_t> fileBytes(const std::string& path) { return readFileStart(path, 1 << 16).bytes; }

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    QVERIFY(writeFileAtomically(path, bytes).ok);
}

// A few changes through the controls, so that a saved sound differs from the defaults.
void shapeASound(MainWindowFixture& f)
{
    f.click(1008);                                                // Stereo
    f.click(1004);                                                // 16 Bit
    f.click(2002);                                                // harmonic row 2
    f.bar(1009)->triggerAction(QAbstractSlider::SliderToMaximum); // 90°
    f.bar(1020)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    soundParameters.envelopeTable.values.fill(30000);
}

} // namespace

class MainDialogDocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void completeFileName_data();
    void completeFileName();
    void saveThenLoad();
    void overwriteQuestion();
    void savingUnderAFolderWithADot();
    void invalidDocumentChangesNothing_data();
    void invalidDocumentChangesNothing();
    void unreadableFileRefreshesNothing();
    void loadBringsFieldsIntoRange();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void savingThroughALink();
};

void MainDialogDocumentsTest::completeFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("completed");
    QTest::newRow("no extension") << "/sounds/boom"
                                  << "/sounds/boom.kvt";
    QTest::newRow("trailing spaces") << "/sounds/boom   "
                                     << "/sounds/boom.kvt";
    QTest::newRow("own extension") << "/sounds/boom.snd"
                                   << "/sounds/boom.snd";
    QTest::newRow("dot in a folder only") << "/home/user/my.sounds/boom"
                                          << "/home/user/my.sounds/boom.kvt";
    QTest::newRow("dotted folder and name") << "/home/user/my.sounds/boom.kvt"
                                            << "/home/user/my.sounds/boom.kvt";
    QTest::newRow("relative name") << "boom"
                                   << "boom.kvt";
}

void MainDialogDocumentsTest::completeFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, completed);
    QCOMPARE(QString::fromStdString(kalvitone::completeFileName(chosen.toStdString(), ".kvt")), completed);
}

void MainDialogDocumentsTest::saveThenLoad()
{
    QTemporaryDir folder;
    MainWindowFixture f;
    shapeASound(f);
    const SoundParameters saved = soundParameters;

    const std::string path = folder.filePath("boom").toStdString();
    f.chosenPath = path;
    f.click(14);
    QCOMPARE(f.requests.back().title, std::string("Save Kalvitone 1.0 File"));
    QCOMPARE(f.requests.back().filters.front().label, std::string("Kalvitone 1.0 (*.kvt)"));
    QVERIFY(f.messageTexts().empty()); // a new file is written without a question
    QVERIFY(!pathExists(path));
    const std::vector<uint8_t> bytes = fileBytes(path + ".kvt");
    QVERIFY(bytes == writeDocument(saved));
    QVERIFY(soundParameters == saved); // saving changes nothing

    f.click(16); // Clear
    f.settle();
    QVERIFY(soundParameters == testing::shownDefaults());
    f.panePaints.paints = 0;
    f.chosenPath = path + ".kvt";
    f.click(12);
    f.settle();
    QCOMPARE(f.requests.back().title, std::string("Load Kalvitone 1.0 File"));
    QVERIFY(f.messageTexts().empty());
    QVERIFY(soundParameters == saved);
    // The controls and the panes show the loaded sound.
    QVERIFY(f.ticked(1008) && f.ticked(1004) && f.ticked(2002));
    QCOMPARE(f.barLabel(1009), QString::fromUtf8("90°"));
    QCOMPARE(f.barLabel(1020), QString("1.740 Sec"));
    QCOMPARE(f.panePaints.paints, 3);
}

void MainDialogDocumentsTest::overwriteQuestion()
{
    QTemporaryDir folder;
    MainWindowFixture f;
    const std::string document = folder.filePath("boom.kvt").toStdString();
    f.chosenPath = document;
    f.click(14);
    const std::vector<uint8_t> first = fileBytes(document);
    QCOMPARE(first.size(), DocumentSize);

    // Typing "boom" while only boom.kvt exists asks about boom.kvt.
    shapeASound(f);
    f.chosenPath = folder.filePath("boom").toStdString();
    f.answer = platform::MessageAnswer::Cancel;
    f.click(14);
    const std::string question = "Do you wish to write over the file:\n\n" + document + "?";
    QCOMPARE(f.messageTexts(), std::vector<std::string> {question});
    QCOMPARE(f.messages.back().caption, std::string("Save File"));
    QVERIFY(fileBytes(document) == first);

    f.answer = platform::MessageAnswer::Ok;
    f.click(14);
    QCOMPARE(f.messageTexts().size(), size_t(2));
    QVERIFY(fileBytes(document) == writeDocument(soundParameters));
    QVERIFY(!pathExists(folder.filePath("boom").toStdString()));

    // An existing file of exactly the typed name is the one written over, extension or not.
    const std::string plain = folder.filePath("plain").toStdString();
    writeBytes(plain, {1, 2, 3});
    f.chosenPath = plain;
    f.click(14);
    QCOMPARE(f.messageTexts().back(), "Do you wish to write over the file:\n\n" + plain + "?");
    QCOMPARE(fileBytes(plain).size(), DocumentSize);
    QVERIFY(!pathExists(plain + ".kvt"));
}

void MainDialogDocumentsTest::savingUnderAFolderWithADot()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("my.sounds"));
    MainWindowFixture f;
    f.chosenPath = folder.filePath("my.sounds/boom").toStdString();
    f.click(14);
    QCOMPARE(fileBytes(folder.filePath("my.sounds/boom.kvt").toStdString()).size(), DocumentSize);
}

void MainDialogDocumentsTest::invalidDocumentChangesNothing_data()
{
    QTest::addColumn<int>("brokenMagicAt"); // the byte whose change breaks a curve stream
    QTest::addColumn<int>("length");        // the file's length
    QTest::newRow("first stream") << 0 << 1100;
    QTest::newRow("second stream") << 264 << 1100;
    QTest::newRow("third stream") << 528 << 1100;
    QTest::newRow("cut inside the third stream") << -1 << 700;
    QTest::newRow("empty file") << -1 << 0;
}

void MainDialogDocumentsTest::invalidDocumentChangesNothing()
{
    QFETCH(int, brokenMagicAt);
    QFETCH(int, length);
    QTemporaryDir folder;
    MainWindowFixture f;

    SoundParameters other;
    other.resetToDefaults();
    other.echoCount = 7;
    other.waveTable.values.fill(-500);
    other.envelopeTable.values.fill(9000);
    std::vector<uint8_t> bytes = writeDocument(other);
    if (brokenMagicAt >= 0)
        bytes[brokenMagicAt] ^= 0xFF;
    bytes.resize(length);
    const std::string path = folder.filePath("broken.kvt").toStdString();
    writeBytes(path, bytes);

    shapeASound(f);
    const SoundParameters before = soundParameters;
    // The window is refreshed anyway: a control set behind its back shows the field again.
    f.control<QAbstractButton>(1046)->setChecked(true);
    f.panePaints.paints = 0;
    f.chosenPath = path;
    f.click(12);
    f.settle();
    QCOMPARE(f.messageTexts(), std::vector<std::string> {"Invalid file format!"});
    QVERIFY(!f.messages.back().detail.empty());
    QVERIFY(soundParameters == before);
    QVERIFY(!f.ticked(1046));
    QCOMPARE(f.panePaints.paints, 3);
}

void MainDialogDocumentsTest::unreadableFileRefreshesNothing()
{
    QTemporaryDir folder;
    MainWindowFixture f;
    shapeASound(f);
    const SoundParameters before = soundParameters;
    f.control<QAbstractButton>(1046)->setChecked(true);
    // A named pipe is refused at once: reading it would hold the window until someone wrote.
    const std::string pipe = folder.filePath("pipe.kvt").toStdString();
    QCOMPARE(mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& [path, detail] :
         {std::pair {folder.filePath("missing.kvt").toStdString(), "No such file or directory"},
          std::pair {pipe, "Not a regular file (a named pipe)"}}) {
        f.messages.clear();
        f.chosenPath = path;
        f.click(12);
        QCOMPARE(f.messageTexts(), std::vector<std::string> {"Could not open the read file!"});
        QCOMPARE(f.messages.back().detail, std::string(detail));
        QVERIFY(soundParameters == before);
        QVERIFY(f.ticked(1046)); // nothing refreshed
    }

    // A cancelled dialog ends the command silently.
    f.messages.clear();
    f.chosenPath.reset();
    f.click(12);
    f.click(14);
    QVERIFY(f.messageTexts().empty());
}

void MainDialogDocumentsTest::loadBringsFieldsIntoRange()
{
    QTemporaryDir folder;
    MainWindowFixture f;
    SoundParameters stored;
    stored.resetToDefaults();
    stored.durationMs = 50;
    stored.frequencyScale = 2;
    stored.baseFrequency = 30000;
    stored.harmonicMultiplier[0] = 40;
    const std::string path = folder.filePath("wild.kvt").toStdString();
    writeBytes(path, writeDocument(stored));
    f.chosenPath = path;
    f.click(12);
    QVERIFY(f.messageTexts().empty());
    QCOMPARE(soundParameters.durationMs, 100);
    QCOMPARE(soundParameters.baseFrequency, 20000);
    QCOMPARE(soundParameters.harmonicMultiplier[0], 19);
    QCOMPARE(f.barLabel(1012), QString("20,000 Hz"));
    QVERIFY(f.ticked(1202));
}

void MainDialogDocumentsTest::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::addColumn<QString>("detail");
    QTest::newRow("missing folder") << "no/such/folder/boom"
                                    << "No such file or directory";
    QTest::newRow("a folder of that name") << "folder.kvt"
                                           << "It is a folder.";
    QTest::newRow("a link loop") << "loop.kvt"
                                 << "Too many levels of symbolic links";
    QTest::newRow("a named pipe") << "pipe.kvt"
                                  << "It is not a regular file.";
}

void MainDialogDocumentsTest::failedWriteIsReported()
{
    QFETCH(QString, target);
    QFETCH(QString, detail);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("folder.kvt"));
    QCOMPARE(symlink("loop.kvt", folder.filePath("loop.kvt").toUtf8().constData()), 0);
    QCOMPARE(mkfifo(folder.filePath("pipe.kvt").toUtf8().constData(), 0600), 0);
    const std::string old = folder.filePath("folder.kvt/inside").toStdString();
    writeBytes(old, {9, 9, 9});
    MainWindowFixture f;
    f.chosenPath = folder.filePath(target).toStdString();
    f.click(14);
    QCOMPARE(f.messageTexts(), std::vector<std::string> {"Could not open the write file!"});
    QCOMPARE(QString::fromStdString(f.messages.back().detail), detail);
    QVERIFY(fileBytes(old) == std::vector<uint8_t>({9, 9, 9}));
}

void MainDialogDocumentsTest::savingThroughALink()
{
    // A link to nothing is a new file: its target is created without a question and the link
    // stays. A link to a file asks about the link, then replaces the file behind it.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("sounds"));
    const std::string link = folder.filePath("boom.kvt").toStdString();
    QCOMPARE(symlink("sounds/boom.kvt", link.c_str()), 0);
    MainWindowFixture f;
    f.chosenPath = link;
    f.click(14);
    QVERIFY(f.messageTexts().empty());
    QVERIFY(QFileInfo(QString::fromStdString(link)).isSymLink());
    QVERIFY(fileBytes(folder.filePath("sounds/boom.kvt").toStdString()) == writeDocument(soundParameters));

    shapeASound(f);
    f.click(14);
    QCOMPARE(f.messageTexts(),
             std::vector<std::string> {"Do you wish to write over the file:\n\n" + link + "?"});
    QVERIFY(QFileInfo(QString::fromStdString(link)).isSymLink());
    QVERIFY(fileBytes(folder.filePath("sounds/boom.kvt").toStdString()) == writeDocument(soundParameters));
}

KALVITONE_WINDOW_TEST_MAIN(MainDialogDocumentsTest)
#include "MainDialogDocumentsTest.moc"
