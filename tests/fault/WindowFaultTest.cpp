// The window commands that write files, driven as a user drives them (a click on the button,
// the file dialog and the message boxes answered by script), onto a full disk and into a
// read-only folder: the main window's Save... writes a sound document, its Export... a Wave
// file, the curve editor's Save... a table file. Each must show
// "Could not open the write file!" once, as an error, keep the old file byte for byte (or leave
// no file where there was none) and leave no temporary file behind. Errors of the export reach
// the message box through the program's own delivery services.
//
// And files with values no control produces: a document loaded through Load..., drawn by the
// three preview panes and played, and a table file loaded into the curve editor, drawn and
// dragged. The windows show them without a crash; the main window brings every bar-backed
// setting into its bar's range before the sound is rendered, and a drag stays within the
// editor's range.

#include "FaultMounts.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ShownEditor.h"
#include "tests/support/WindowTestMain.h"

#include "model/CurveEditing.h"
#include "model/SoundDocument.h"
#include "platform/ProgramDeliveryServices.h"
#include "program/RenderSound.h"
#include "ui/CurveEditorDialog.h"

#include <QTemporaryDir>

#include <climits>
#include <cstdlib>

using namespace kalvitone;
using kalvitone::fault::FolderContents;
using kalvitone::fault::TinyFileSystem;
using kalvitone::testing::MainWindowFixture;
using kalvitone::testing::ShownEditor;

namespace {

constexpr int32_t ExportButton = 6, SaveButton = 14, LoadButton = 12, PlayButton = 3;

enum class Fault { DiskFull, ReadOnlyFolder };

// Where the command is: the main window, or the curve editor opened on the envelope.
enum class Window { Main, Editor };

constexpr int32_t TableSaveButton = 14, TableLoadButton = 12;

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Window)

class WindowFaultTest : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void hostileDocumentLoadsDrawsAndPlays_data();
    void hostileDocumentLoadsDrawsAndPlays();
    void hostileTableLoadsDrawsAndDrags();
};

void WindowFaultTest::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("oldFileExists");
    QTest::newRow("Save, full disk, old file")
        << Window::Main << SaveButton << "boom.kvt" << Fault::DiskFull << true;
    QTest::newRow("Save, full disk, new file")
        << Window::Main << SaveButton << "boom.kvt" << Fault::DiskFull << false;
    QTest::newRow("Save, read-only folder, old file")
        << Window::Main << SaveButton << "boom.kvt" << Fault::ReadOnlyFolder << true;
    QTest::newRow("Save, read-only folder, new file")
        << Window::Main << SaveButton << "boom.kvt" << Fault::ReadOnlyFolder << false;
    QTest::newRow("Export, full disk, old file")
        << Window::Main << ExportButton << "boom.wav" << Fault::DiskFull << true;
    QTest::newRow("Export, full disk, new file")
        << Window::Main << ExportButton << "boom.wav" << Fault::DiskFull << false;
    QTest::newRow("Export, read-only folder, old file")
        << Window::Main << ExportButton << "boom.wav" << Fault::ReadOnlyFolder << true;
    QTest::newRow("Export, read-only folder, new file")
        << Window::Main << ExportButton << "boom.wav" << Fault::ReadOnlyFolder << false;
    QTest::newRow("table Save, full disk, old file")
        << Window::Editor << TableSaveButton << "curve.tbl" << Fault::DiskFull << true;
    QTest::newRow("table Save, full disk, new file")
        << Window::Editor << TableSaveButton << "curve.tbl" << Fault::DiskFull << false;
    QTest::newRow("table Save, read-only folder, old file")
        << Window::Editor << TableSaveButton << "curve.tbl" << Fault::ReadOnlyFolder << true;
    QTest::newRow("table Save, read-only folder, new file")
        << Window::Editor << TableSaveButton << "curve.tbl" << Fault::ReadOnlyFolder << false;
}

void WindowFaultTest::failedWriteKeepsTheOldFile()
{
    QFETCH(Window, window);
    QFETCH(int, button);
    QFETCH(QString, fileName);
    QFETCH(Fault, fault);
    QFETCH(bool, oldFileExists);

    std::string why;
    std::unique_ptr<TinyFileSystem> disk = TinyFileSystem::mount(64 * 1024, why);
    if (!disk)
        QSKIP(("needs a private tmpfs mount (run as root): " + why).c_str());

    MainWindowFixture f;
    const auto services = platform::makeProgramDeliveryServices(); // errors as the program's message box
    setDeliveryServices(services.get());
    const std::string path = disk->file(fileName.toStdString());
    if (oldFileExists) {
        // An older file of the same name: the default document or envelope, or some earlier export.
        std::vector<uint8_t> old(3000, 0x5A);
        if (fileName.endsWith(".kvt"))
            old = writeDocument(soundParameters);
        if (fileName.endsWith(".tbl")) {
            old.clear();
            soundParameters.envelopeTable.writeStream(old);
        }
        QVERIFY(fault::writeFileDirectly(path, old));
    }
    QVERIFY(fault == Fault::DiskFull ? disk->fill() : disk->makeReadOnly());
    const FolderContents before = fault::folderContents(disk->path());

    soundParameters.durationMs = 1000; // a sound and a curve that differ from the old file
    soundParameters.envelopeTable.makeSquare();
    f.chosenPath = path;
    f.answer = platform::MessageAnswer::Ok; // yes, write over the old file
    if (window == Window::Main) {
        f.click(button);
    } else {
        ShownEditor shown(soundParameters.envelopeTable);
        shown.click(button);
    }

    QCOMPARE(f.requests.size(), size_t(1));
    std::vector<platform::MessageRequest> errors;
    for (const platform::MessageRequest& shown : f.messages) {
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
    QTest::addColumn<bool>("alternating"); // the curve points swing between value and ~value
    QTest::newRow("every integer and point INT_MAX") << INT_MAX << false;
    QTest::newRow("every integer and point INT_MIN") << INT_MIN << false;
    QTest::newRow("every integer INT_MAX, points at both ends") << INT_MAX << true;
    QTest::newRow("every integer and point -1") << -1 << false;
    QTest::newRow("every integer and point 3") << 3 << false;
}

void WindowFaultTest::hostileDocumentLoadsDrawsAndPlays()
{
    QFETCH(int, value);
    QFETCH(bool, alternating);
    QTemporaryDir folder;
    MainWindowFixture f;

    // Every stored integer and every curve point set to `value`, flags and selectors included.
    std::vector<uint8_t> bytes = writeDocument(soundParameters);
    for (size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        const bool inCurves = offset < DocumentSettingsOffset;
        const bool magic = inCurves && offset % CurveStreamSize == 0;
        const bool odd = (offset / 4) % 2 == 1;
        if (!magic)
            storeLe32(bytes.data() + offset,
                      static_cast<uint32_t>(alternating && inCurves && odd ? ~value : value));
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
    QCOMPARE(f.services.plays().back().image, lastImage.get());
    releaseLastImage();
}

void WindowFaultTest::hostileTableLoadsDrawsAndDrags()
{
    QTemporaryDir folder;
    MainWindowFixture f;
    // A signed stream (it converts into the unipolar envelope) with the points at both ends of
    // the 32-bit range in turn.
    CurveTable extreme;
    extreme.init(1, 0);
    for (size_t i = 0; i < extreme.values.size(); ++i)
        extreme.values[i] = i % 2 ? INT32_MAX : INT32_MIN;
    std::vector<uint8_t> stream;
    extreme.writeStream(stream);
    const std::string path = folder.filePath("extreme.tbl").toStdString();
    QVERIFY(fault::writeFileDirectly(path, stream));

    CurveTable& table = soundParameters.envelopeTable;
    ShownEditor shown(table);
    f.chosenPath = path;
    shown.click(TableLoadButton);
    QVERIFY(f.messageTexts().empty());
    QVERIFY(table.values != shown.editor.backup.values);
    QVERIFY(!shown.editor.grab().isNull()); // the canvas draws the curve and its handles

    // Press on handle 0's column at every row until one takes it, drag it to the middle.
    CCurveEditCanvas& canvas = shown.editor.canvas;
    const int32_t plotHeight = canvas.height() - 4;
    const QPoint middle(2, plotHeight / 2 + 1);
    for (int y = 0; y < canvas.height() && !shown.editor.dragging; ++y)
        QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(2, y));
    if (shown.editor.dragging) {
        QTest::mouseMove(&canvas, middle);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, middle);
        QVERIFY(std::abs(table.values[0]) <= DragLimit);
    }
    QCOMPARE(table.periodic, 0);
    QCOMPARE(table.unipolar, 1);
    QVERIFY(!shown.editor.grab().isNull());
}

KALVITONE_WINDOW_TEST_MAIN(WindowFaultTest)
#include "WindowFaultTest.moc"
