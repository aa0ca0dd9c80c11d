// The window commands that write files, driven as a user drives them (a click on the button,
// the file dialog and the message boxes answered by script), onto a full disk and into a
// read-only folder: Save... writes a sound document, Export... a Wave file. Each must show
// "Could not open the write file!" once, as an error, keep the old file byte for byte (or leave
// no file where there was none) and leave no temporary file behind. Errors of the export reach
// the message box through the program's own delivery services.
//
// And documents with values no control produces, loaded through Load..., drawn by the three
// preview panes and played: the window shows them without a crash and brings every bar-backed
// setting into its bar's range before the sound is rendered.

#include "FaultMounts.h"
#include "MainWindowFixture.h"
#include "WindowTestMain.h"

#include "engine/RenderPipeline.h"
#include "model/SoundDocument.h"
#include "platform/PlatformDeliveryServices.h"

#include <QTemporaryDir>

#include <climits>

using namespace kalvitone;
using kalvitone::fault::FolderContents;
using kalvitone::fault::TinyFileSystem;
using kalvitone::test::MainWindowFixture;

namespace {

constexpr int32_t ExportButton = 6, SaveButton = 14, LoadButton = 12, PlayButton = 3;

enum class Fault { DiskFull, ReadOnlyFolder };

} // namespace

Q_DECLARE_METATYPE(Fault)

class WindowFaultTest : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void hostileDocumentLoadsDrawsAndPlays_data();
    void hostileDocumentLoadsDrawsAndPlays();
};

void WindowFaultTest::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("oldFileExists");
    QTest::newRow("Save, full disk, old file") << SaveButton << "boom.kvt" << Fault::DiskFull << true;
    QTest::newRow("Save, full disk, new file") << SaveButton << "boom.kvt" << Fault::DiskFull << false;
    QTest::newRow("Save, read-only folder, old file") << SaveButton << "boom.kvt" << Fault::ReadOnlyFolder << true;
    QTest::newRow("Save, read-only folder, new file") << SaveButton << "boom.kvt" << Fault::ReadOnlyFolder << false;
    QTest::newRow("Export, full disk, old file") << ExportButton << "boom.wav" << Fault::DiskFull << true;
    QTest::newRow("Export, full disk, new file") << ExportButton << "boom.wav" << Fault::DiskFull << false;
    QTest::newRow("Export, read-only folder, old file") << ExportButton << "boom.wav" << Fault::ReadOnlyFolder << true;
    QTest::newRow("Export, read-only folder, new file") << ExportButton << "boom.wav" << Fault::ReadOnlyFolder << false;
}

void WindowFaultTest::failedWriteKeepsTheOldFile()
{
    QFETCH(int, button);
    QFETCH(QString, fileName);
    QFETCH(Fault, fault);
    QFETCH(bool, oldFileExists);

    std::string why;
    std::unique_ptr<TinyFileSystem> disk = TinyFileSystem::mount(64 * 1024, why);
    if (!disk)
        QSKIP(("needs a private tmpfs mount (run as root): " + why).c_str());

    MainWindowFixture f;
    platform::PlatformDeliveryServices services; // errors as the program's message box
    setDeliveryServices(&services);
    const std::string path = disk->file(fileName.toStdString());
    if (oldFileExists) {
        // An older file of the same name: the default document, or some earlier export.
        const std::vector<uint8_t> old = fileName.endsWith(".kvt") ? writeDocument(soundParameters)
                                                                   : std::vector<uint8_t>(3000, 0x5A);
        QVERIFY(fault::writeFileDirectly(path, old));
    }
    QVERIFY(fault == Fault::DiskFull ? disk->fill() : disk->makeReadOnly());
    const FolderContents before = fault::folderContents(disk->path());

    soundParameters.durationMs = 1000; // a sound that differs from the old file
    f.chosenPath = path;
    f.answer = platform::MessageAnswer::Ok; // yes, write over the old file
    f.click(button);

    QCOMPARE(f.requests.size(), size_t(1));
    std::vector<platform::MessageRequest> errors;
    for (const platform::MessageRequest& shown : platform::shownMessages()) {
        if (shown.style == platform::MessageStyle::Error)
            errors.push_back(shown);
    }
    QCOMPARE(errors.size(), size_t(1));
    QCOMPARE(QString::fromStdString(errors.front().text), QString("Could not open the write file!"));
    QCOMPARE(QString::fromStdString(errors.front().caption), QString("Kalvitone Error"));
    QVERIFY(fault::folderContents(disk->path()) == before);
    setDeliveryServices(nullptr);
}

void WindowFaultTest::hostileDocumentLoadsDrawsAndPlays_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("every integer and point INT_MAX") << INT_MAX;
    QTest::newRow("every integer and point INT_MIN") << INT_MIN;
    QTest::newRow("every integer and point -1") << -1;
    QTest::newRow("every integer and point 3") << 3;
}

void WindowFaultTest::hostileDocumentLoadsDrawsAndPlays()
{
    QFETCH(int, value);
    QTemporaryDir folder;
    MainWindowFixture f;

    // Every stored integer and every curve point set to `value`, flags and selectors included.
    std::vector<uint8_t> bytes = writeDocument(soundParameters);
    for (size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        const bool magic = offset % CurveStreamSize == 0 && offset < DocumentSettingsOffset;
        if (!magic)
            storeLe32(bytes.data() + offset, static_cast<uint32_t>(value));
    }
    const std::string path = folder.filePath("hostile.kvt").toStdString();
    QVERIFY(fault::writeFileDirectly(path, bytes));

    f.chosenPath = path;
    f.click(LoadButton);
    f.settle();
    QVERIFY(f.messageTexts().empty());
    QVERIFY(!f.window->grab().isNull()); // the panes draw the extreme curves
    // Every bar-backed field is back in its bar's range: writing the fields back changes nothing.
    SoundParameters writtenBack = soundParameters;
    writeBackScrollBarFields(writtenBack);
    QVERIFY(writtenBack == soundParameters);

    f.click(PlayButton);
    QVERIFY(lastImage);
    QCOMPARE(f.services.plays.back().image, lastImage.get());
    releaseLastImage();
}

KALVITONE_WINDOW_TEST_MAIN(WindowFaultTest)
#include "WindowFaultTest.moc"
