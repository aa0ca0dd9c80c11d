// The curve editor through real mouse events on its canvas: which press starts a drag, what a
// drag rewrites at each resolution, that the handle follows the mouse's row, the commands and
// their undo on Cancel, table files through real files, the main window's Change >> buttons, and
// that closing the editor silences a looping sound.

#include "tests/support/MainWindowFixture.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/ShownEditor.h"
#include "tests/support/WindowTestMain.h"

#include "files/FileIo.h"
#include "model/CurveEditing.h"
#include "model/SoundDocument.h"
#include "model/SoundParameters.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramDeliveryServices.h"
#include "program/RenderSound.h"
#include "ui/CurveEditorDialog.h"
#include "ui/EditorState.h"
#include "ui/PresetDialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <span>
#include <sys/stat.h>
#include <utility>

using namespace kalvitone;
using kalvitone::testing::MainWindowFixture;
using kalvitone::testing::RecordingServices;
using kalvitone::testing::ShownEditor;

namespace {

CurveTable tableOf(int32_t periodic, int32_t unipolar, int32_t value)
{
    CurveTable t;
    t.init(periodic, unipolar);
    t.values.fill(value);
    return t;
}

CurveTable rampTable()
{
    CurveTable t = tableOf(0, 1, 0);
    t.makeRamp(true);
    return t;
}

CurveTable sineTable()
{
    CurveTable t = tableOf(1, 0, 0);
    t.makeSine(SineShape::Plain, 1);
    return t;
}

// Runs `steps` on the next modal window of type W from inside its event loop, and closes the
// window afterwards if the steps left it open, so a failing test never hangs.
template <typename W>
void whenModal(std::function<void(W&)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window) {
            QTest::qFail("the expected modal window is not open", __FILE__, __LINE__);
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        steps(*window);
        if (window->isVisible())
            window->reject();
    });
}

void click(const BuiltDialog& built, int32_t id)
{
    QTest::mouseClick(built.controls.value(id), Qt::LeftButton);
}

// Where a press takes handle `handle` of the canvas: its hit column and row, in canvas pixels.
QPoint handlePress(const CCurveEditCanvas& canvas, int32_t handle)
{
    const int32_t plotWidth = canvas.width() - 3;
    const int32_t plotHeight = canvas.height() - 4;
    return QPoint(handleHitColumn(*canvas.table, handle, editResolution, plotWidth) + 1,
                  canvas.table->plotY(handle, editResolution, plotHeight) + 1);
}

// Press at `press` (canvas pixels), move to the editor's client row `clientRow` on the same
// column, release there.
void dragFrom(CCurveEditorDialog& editor, QPoint press, int clientRow)
{
    CCurveEditCanvas& canvas = editor.canvas;
    const QPoint to(press.x(), clientRow - canvas.y());
    QTest::mousePress(&canvas, Qt::LeftButton, {}, press);
    QTest::mouseMove(&canvas, to);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
}

void dragHandleTo(CCurveEditorDialog& editor, int32_t handle, int clientRow)
{
    dragFrom(editor, handlePress(editor.canvas, handle), clientRow);
}

// File dialogs and message boxes answered by script for the table file commands, and a folder
// for the files.
struct ScriptedFiles : testing::ScriptedPrompter {
    std::string path(const char* name) const { return (dir.path() + '/' + name).toStdString(); }

    QTemporaryDir dir;
};

std::vector<uint8_t> streamOf(const CurveTable& table)
{
    std::vector<uint8_t> bytes;
    table.writeStream(bytes);
    return bytes;
}

std::vector<uint8_t> fileBytes(const std::string& path) { return readFileStart(path, 1 << 16).bytes; }

} // namespace

class CurveEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init() { editResolution = 16; }

    void dragRewritesTheStretchesToTheNeighbours_data();
    void dragRewritesTheStretchesToTheNeighbours();
    void handleFollowsTheMouseRow_data();
    void handleFollowsTheMouseRow();
    void rowsBeyondThePlotGiveTheLimits();
    void pressBesideAHandleStartsNothing();
    void dragShowsTheCrossCursorUntilRelease();
    void everyCloseButOkRestoresTheTable_data();
    void everyCloseButOkRestoresTheTable();
    void okKeepsTheEditsAndRestoreTakesThemBack();
    void resolutionIsKeptBetweenEditors();
    void saveTable();
    void saveTableAsksBeforeWritingOver();
    void failedSaveIsReported();
    void loadTable();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void changeButtonsSwitchTheirCurveOnWhileEditing_data();
    void changeButtonsSwitchTheirCurveOnWhileEditing();
    void closingTheEditorSilencesALoopingSound();
    void keysSelectAndMoveAHandle();
};

void CurveEditorTest::dragRewritesTheStretchesToTheNeighbours_data()
{
    QTest::addColumn<int>("periodic");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QList<int>>("changed"); // the points the drag may change, all others kept

    QList<int> openHandle1;
    for (int i = 1; i <= 17; ++i)
        openHandle1 << i; // point 9 and the stretches 1..8, 10..17; points 0 and 18 kept
    QList<int> periodicHandle0;
    for (int i = 0; i <= 7; ++i)
        periodicHandle0 << i;
    for (int i = 57; i <= 63; ++i)
        periodicHandle0 << i; // across the wrap from handle 7 on point 56
    QTest::newRow("open, x8, handle 1") << 0 << 8 << 1 << openHandle1;
    QTest::newRow("periodic, x8, handle 0") << 1 << 8 << 0 << periodicHandle0;
    QTest::newRow("open, x64, handle 40") << 0 << 64 << 40 << QList<int> {40};
    QTest::newRow("periodic, x64, handle 0") << 1 << 64 << 0 << QList<int> {0};
}

void CurveEditorTest::dragRewritesTheStretchesToTheNeighbours()
{
    QFETCH(int, periodic);
    QFETCH(int, resolution);
    QFETCH(int, handle);
    QFETCH(QList<int>, changed);

    editResolution = resolution;
    CurveTable table = periodic ? sineTable() : rampTable();
    const CurveTable before = table;
    ShownEditor shown(table);
    // A row far above the canvas: the handle goes to the top of the range.
    dragHandleTo(shown.editor, handle, -100);

    CurveTable expected = before;
    dragHandle(expected, handle, resolution, DragLimit);
    QCOMPARE(table.values, expected.values);
    for (int i = 0; i < CurvePointCount; ++i) {
        if (!changed.contains(i))
            QVERIFY2(table.values[size_t(i)] == before.values[size_t(i)],
                     qPrintable(QString("point %1").arg(i)));
    }
    QCOMPARE(table.values[size_t(table.handlePoint(handle, resolution))], DragLimit);
}

void CurveEditorTest::handleFollowsTheMouseRow_data()
{
    QTest::addColumn<int>("unipolar");
    QTest::addColumn<int>("clientRow");
    for (int unipolar : {0, 1}) {
        for (int row : {20, 60, 100, 150, 200, 250, 285})
            QTest::addRow("%s, row %d", unipolar ? "unipolar" : "signed", row) << unipolar << row;
    }
}

void CurveEditorTest::handleFollowsTheMouseRow()
{
    // After a drag to a row, the handle's square covers that row: the handle sits under the
    // mouse. (Its centre lies a pixel or two below: the plot row is counted from the plot's top,
    // the square is drawn one pixel further in, and the value's truncation may add one.)
    QFETCH(int, unipolar);
    QFETCH(int, clientRow);
    editResolution = 8;
    CurveTable table = tableOf(0, unipolar, unipolar ? 16000 : 0);
    ShownEditor shown(table);
    dragHandleTo(shown.editor, 3, clientRow);

    const CCurveEditCanvas& canvas = shown.editor.canvas;
    const int centre = canvas.y() + 1 + table.plotY(3, 8, canvas.height() - 4) + 1;
    QVERIFY2(centre - 4 <= clientRow && clientRow <= centre + 3 && centre - clientRow <= 2,
             qPrintable(QString("square centred on row %1").arg(centre)));
}

void CurveEditorTest::rowsBeyondThePlotGiveTheLimits()
{
    struct Case {
        int unipolar;
        int plotRowOffset; // client row = canvas top + 1 + this
        int32_t expected;
    };
    CurveTable probe = tableOf(0, 0, 0);
    ShownEditor sizing(probe);
    const int plotTop = sizing.editor.canvas.y() + 1;
    const int plotHeight = sizing.editor.canvas.height() - 4;
    // clang-format off
    const Case cases[] = {
        { 0, plotHeight - plotHeight / 2, 0 }, // the centre line
        { 0, 2, DragLimit },
        { 0, -50, DragLimit },
        { 0, plotHeight - 1, -DragLimit },
        { 0, plotHeight + 50, -DragLimit },
        { 1, plotHeight, 0 }, // the bottom row
        { 1, plotHeight + 50, 0 },
        { 1, 1, DragLimit },
        { 1, -50, DragLimit },
    };
    // clang-format on
    for (const Case& c : cases) {
        editResolution = 8;
        CurveTable table = tableOf(0, c.unipolar, 1234);
        ShownEditor shown(table);
        dragHandleTo(shown.editor, 2, plotTop + c.plotRowOffset);
        QVERIFY2(table.values[18] == c.expected, qPrintable(QString("unipolar %1, plot row %2: %3")
                                                                .arg(c.unipolar)
                                                                .arg(c.plotRowOffset)
                                                                .arg(table.values[18])));
    }
}

void CurveEditorTest::pressBesideAHandleStartsNothing()
{
    editResolution = 8;
    CurveTable table = rampTable();
    const CurveTable before = table;
    ShownEditor shown(table);
    const QPoint onHandle = handlePress(shown.editor.canvas, 2);
    for (const QPoint offset : {QPoint(7, 0), QPoint(-7, 0), QPoint(0, -7), QPoint(0, 7)}) {
        dragFrom(shown.editor, onHandle + offset, 20);
        QCOMPARE(shown.editor.dragging, 0);
        QCOMPARE(table, before);
    }
    // Within 6 pixels both ways it does take the handle.
    dragFrom(shown.editor, onHandle + QPoint(6, -6), 20);
    QVERIFY(table != before);
}

void CurveEditorTest::dragShowsTheCrossCursorUntilRelease()
{
    CurveTable table = rampTable();
    ShownEditor shown(table);
    CCurveEditorDialog& editor = shown.editor;
    const QPoint press = handlePress(editor.canvas, 5);
    QTest::mousePress(&editor.canvas, Qt::LeftButton, {}, press);
    QCOMPARE(editor.dragging, 1);
    QCOMPARE(editor.cursor().shape(), Qt::CrossCursor);
    QCOMPARE(editor.canvas.hitIndex, 5);
    QTest::mouseMove(&editor.canvas, press + QPoint(0, -30));
    QTest::mouseRelease(&editor.canvas, Qt::LeftButton, {}, press + QPoint(0, -30));
    QCOMPARE(editor.dragging, 0);
    QCOMPARE(editor.cursor().shape(), Qt::ArrowCursor);

    // After the release a move changes nothing.
    const CurveTable released = table;
    QTest::mouseMove(&editor.canvas, press + QPoint(0, 40));
    QCOMPARE(table, released);
}

void CurveEditorTest::everyCloseButOkRestoresTheTable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

void CurveEditorTest::everyCloseButOkRestoresTheTable()
{
    QFETCH(QString, how);
    RecordingServices services;
    CurveTable table = rampTable();
    const CurveTable before = table;
    CCurveEditorDialog editor;
    whenModal<CCurveEditorDialog>([&](CCurveEditorDialog& e) {
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Envelope"));
        dragHandleTo(e, 3, 40);
        dragHandleTo(e, 9, 200);
        click(e.builtControls(), 15); // Smooth
        whenModal<CPresetDialog>(
            [](CPresetDialog& presets) { click(presets.builtControls(), 1074); }); // Ramp Down
        click(e.builtControls(), 4);                                               // Presets...
        QCOMPARE(table.values[0], 32508); // the preset is in the live table
        if (how == "Cancel")
            click(e.builtControls(), 2);
        else if (how == "Escape")
            QTest::keyClick(&e, Qt::Key_Escape);
        else
            e.close();
    });
    QCOMPARE(editor.editTable(&table, QStringLiteral("Edit Envelope")), int(QDialog::Rejected));
    QCOMPARE(table, before);
}

void CurveEditorTest::okKeepsTheEditsAndRestoreTakesThemBack()
{
    RecordingServices services;
    CurveTable table = sineTable();
    const CurveTable before = table;
    CurveTable edited;
    {
        CCurveEditorDialog editor;
        whenModal<CCurveEditorDialog>([&](CCurveEditorDialog& e) {
            dragHandleTo(e, 4, 30);
            click(e.builtControls(), 19); // Normalize
            edited = table;
            click(e.builtControls(), 1); // OK
        });
        QCOMPARE(editor.editTable(&table, QStringLiteral("Edit Base Waveform")), int(QDialog::Accepted));
    }
    QVERIFY(edited != before);
    QCOMPARE(table, edited);

    CCurveEditorDialog editor;
    whenModal<CCurveEditorDialog>([&](CCurveEditorDialog& e) {
        dragHandleTo(e, 2, 250);
        click(e.builtControls(), 9); // Restore
        QCOMPARE(table, edited);
        click(e.builtControls(), 1);
    });
    QCOMPARE(editor.editTable(&table, QStringLiteral("Edit Base Waveform")), int(QDialog::Accepted));
    QCOMPARE(table, edited);
}

// Left and Right select a handle, Up and Down move it by 1/32 of the drag's range (1023), Page
// Up and Page Down by 1/8 (4094), never past the range; the description follows each key.
void CurveEditorTest::keysSelectAndMoveAHandle()
{
    struct Step {
        Qt::Key key;
        int presses;
        int32_t handle;     // the selected handle afterwards
        int32_t value;      // its point's value afterwards
        const char* spoken; // the canvas's description afterwards
    };
    const Step unipolarSteps[] = {
        {Qt::Key_Right, 1, 1, 16376, "Handle 2 of 16: 50\u00a0%"},
        {Qt::Key_Up, 1, 1, 17399, "Handle 2 of 16: 53\u00a0%"},
        {Qt::Key_PageDown, 5, 1, 0, "Handle 2 of 16: 0\u00a0%"},
        {Qt::Key_Left, 3, 0, 16376, "Handle 1 of 16: 50\u00a0%"},
        {Qt::Key_PageUp, 9, 0, 32752, "Handle 1 of 16: 100\u00a0%"},
    };
    const Step signedSteps[] = {
        {Qt::Key_Up, 1, 0, 1023, "Handle 1 of 16: +3\u00a0%"},
        {Qt::Key_Down, 2, 0, -1023, "Handle 1 of 16: -3\u00a0%"},
        {Qt::Key_PageDown, 9, 0, -32752, "Handle 1 of 16: -100\u00a0%"},
    };
    const int32_t resolution = editResolution;
    editResolution = 16;
    for (const auto& [table, tableSteps] :
         {std::pair {tableOf(0, 1, 16376), std::span<const Step>(unipolarSteps)},
          std::pair {tableOf(0, 0, 0), std::span<const Step>(signedSteps)}}) {
        CurveTable edited = table;
        // A named copy: not every compiler lets a lambda capture a structured binding.
        const std::span<const Step> steps = tableSteps;
        CCurveEditorDialog editor;
        whenModal<CCurveEditorDialog>([&](CCurveEditorDialog& e) {
            QTRY_VERIFY(e.isActiveWindow());
            e.canvas.setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(e.canvas.hasFocus());
            for (const Step& step : steps) {
                for (int i = 0; i < step.presses; ++i)
                    QTest::keyClick(&e.canvas, step.key);
                QCOMPARE(e.canvas.hitIndex, step.handle);
                QCOMPARE(edited.values[size_t(edited.handlePoint(step.handle, 16))], step.value);
                QCOMPARE(e.canvas.accessibleDescription(), QString::fromUtf8(step.spoken));
            }
        });
        editor.editTable(&edited, QStringLiteral("Edit Envelope"));
    }
    editResolution = resolution;
}

void CurveEditorTest::resolutionIsKeptBetweenEditors()
{
    const std::pair<int32_t, int32_t> buttons[] = {{1016, 8}, {1017, 16}, {1018, 32}, {1019, 64}};
    auto marked = [&](const CCurveEditorDialog& editor) {
        QList<int32_t> ids;
        for (const auto& [id, handles] : buttons) {
            if (editor.builtControls().control<QRadioButton>(id)->isChecked())
                ids << id;
        }
        return ids;
    };
    CurveTable envelope = rampTable();
    CurveTable wave = sineTable();
    {
        ShownEditor shown(envelope);
        QCOMPARE(marked(shown.editor), QList<int32_t> {1017}); // 16 at start
        click(shown.editor.builtControls(), 1018);
        QCOMPARE(editResolution, 32);
        QCOMPARE(marked(shown.editor), QList<int32_t> {1018});
        click(shown.editor.builtControls(), 1018); // clicking the marked one keeps it marked
        QCOMPARE(marked(shown.editor), QList<int32_t> {1018});
    }
    ShownEditor next(wave);
    QCOMPARE(marked(next.editor), QList<int32_t> {1018});
    QCOMPARE(editResolution, 32);
}

void CurveEditorTest::saveTable()
{
    // The dialog, the extension rule (the file's own name decides, not its folders) and the
    // bytes: exactly one curve stream.
    ScriptedFiles files;
    QVERIFY(QDir(files.dir.path()).mkdir("my.dir"));
    CurveTable table = sineTable();
    ShownEditor shown(table);
    files.chosenPath = files.path("my.dir/curve  ");
    click(shown.editor.builtControls(), 14);

    QCOMPARE(files.requests.size(), size_t(1));
    const platform::FileDialogRequest& request = files.requests[0];
    QCOMPARE(request.kind, platform::FileDialogKind::Save);
    QCOMPARE(request.title, std::string("Save Table"));
    QCOMPARE(request.filters.size(), size_t(3));
    QCOMPARE(request.filters[0].label, std::string("Table (*.tbl)"));
    QCOMPARE(request.filters[1].pattern, std::string("*.kvt"));
    QCOMPARE(request.filters[2].pattern, std::string("*.*"));
    QCOMPARE(request.owner, &shown.editor);
    QVERIFY(files.messages.empty());
    QCOMPARE(fileBytes(files.path("my.dir/curve.tbl")), streamOf(table));
}

void CurveEditorTest::saveTableAsksBeforeWritingOver()
{
    // Saving under "curve" while only curve.tbl exists asks about curve.tbl; Cancel keeps it,
    // OK replaces it, also a longer file, by exactly the 264-byte stream.
    ScriptedFiles files;
    const std::string existing = files.path("curve.tbl");
    const std::vector<uint8_t> old(300, 0xAB);
    QVERIFY(writeFileAtomically(existing, old).ok);
    CurveTable table = rampTable();
    ShownEditor shown(table);
    files.chosenPath = files.path("curve");

    files.answer = platform::MessageAnswer::Cancel;
    click(shown.editor.builtControls(), 14);
    QCOMPARE(files.messages.size(), size_t(1));
    const platform::MessageRequest& question = files.messages[0];
    QCOMPARE(question.text, "Do you wish to write over the file '" + existing + "'?");
    QCOMPARE(question.caption, std::string("Save File"));
    QCOMPARE(question.style, platform::MessageStyle::OkCancelQuestion);
    QCOMPARE(fileBytes(existing), old);
    QVERIFY(!pathExists(files.path("curve")));

    files.answer = platform::MessageAnswer::Ok;
    click(shown.editor.builtControls(), 14);
    QCOMPARE(fileBytes(existing), streamOf(table));
}

void CurveEditorTest::failedSaveIsReported()
{
    ScriptedFiles files;
    CurveTable table = rampTable();
    ShownEditor shown(table);
    files.chosenPath = files.path("missing-folder/curve.tbl");
    click(shown.editor.builtControls(), 14);
    QCOMPARE(files.messages.size(), size_t(1));
    const platform::MessageRequest& error = files.messages[0];
    QCOMPARE(error.text, std::string("Could not open the write file!"));
    QCOMPARE(error.caption, std::string("Kalvitone Error"));
    QVERIFY(!error.detail.empty());

    // A cancelled dialog ends the command without a word.
    files.messages.clear();
    files.chosenPath.reset();
    click(shown.editor.builtControls(), 14);
    QVERIFY(files.messages.empty());
}

void CurveEditorTest::loadTable()
{
    // A sound document (the "*.kvt" filter) gives its first curve stream, the base waveform,
    // converted to the edited table's kind: 32511 -> 32639, -32511 -> 128, 0 -> 16384.
    ScriptedFiles files;
    SoundParameters document;
    document.resetToDefaults();
    const std::string path = files.path("boom.kvt");
    QVERIFY(writeFileAtomically(path, writeDocument(document)).ok);

    CurveTable table = rampTable();
    ShownEditor shown(table);
    files.chosenPath = path;
    click(shown.editor.builtControls(), 12);

    QCOMPARE(files.requests.size(), size_t(1));
    QCOMPARE(files.requests[0].kind, platform::FileDialogKind::Open);
    QCOMPARE(files.requests[0].title, std::string("Load Table"));
    QCOMPARE(files.requests[0].filters[0].pattern, std::string("*.tbl"));
    QVERIFY(files.messages.empty());
    QCOMPARE(table.values[0], 16384);
    QCOMPARE(table.values[16], 32639);
    QCOMPARE(table.values[48], 128);
    QCOMPARE(table.unipolar, 1);
    QCOMPARE(table.periodic, 0);
}

// The content that stands for a named pipe in place of a file.
constexpr const char* NamedPipe = "<named pipe>";

void CurveEditorTest::failedLoadChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");

    const std::vector<uint8_t> valid = streamOf(tableOf(0, 1, 100));
    QByteArray badMagic(reinterpret_cast<const char*>(valid.data()), int(valid.size()));
    badMagic[0] = 0x04;
    QByteArray cutShort(reinterpret_cast<const char*>(valid.data()), 200);
    QTest::newRow("no such file") << "absent.tbl" << QByteArray() << "Could not open the read file!";
    QTest::newRow("wrong magic") << "bad.tbl" << badMagic << "Not a valid table format!";
    QTest::newRow("cut short") << "short.tbl" << cutShort << "Not a valid table format!";
    // Refused at once: reading a pipe would hold the editor until someone wrote to it.
    QTest::newRow("a named pipe") << "pipe.tbl" << QByteArray(NamedPipe) << "Could not open the read file!";
}

void CurveEditorTest::failedLoadChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    ScriptedFiles files;
    const std::string path = files.path(qPrintable(name));
    if (content == NamedPipe)
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    else if (!content.isEmpty())
        QVERIFY(writeFileAtomically(path, std::vector<uint8_t>(content.begin(), content.end())).ok);
    CurveTable table = rampTable();
    const CurveTable before = table;
    ShownEditor shown(table);
    files.chosenPath = path;
    click(shown.editor.builtControls(), 12);
    QCOMPARE(files.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(files.messages[0].text), message);
    QCOMPARE(files.messages[0].caption, std::string("Kalvitone Error"));
    QCOMPARE(table, before);
}

void CurveEditorTest::changeButtonsSwitchTheirCurveOnWhileEditing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("box"); // the check box of the switch; -1 for the base waveform

    QTest::newRow("envelope, Cancel") << 1021 << false << "Edit Envelope" << 1030;
    QTest::newRow("envelope, OK") << 1021 << true << "Edit Envelope" << 1030;
    QTest::newRow("FM, Cancel") << 1034 << false << "Edit Frequency Modulation" << 1035;
    QTest::newRow("FM, OK") << 1034 << true << "Edit Frequency Modulation" << 1035;
    QTest::newRow("base waveform, OK") << 1013 << true << "Edit Base Waveform" << -1;
}

void CurveEditorTest::changeButtonsSwitchTheirCurveOnWhileEditing()
{
    QFETCH(int, button);
    QFETCH(bool, ok);
    QFETCH(QString, title);
    QFETCH(int, box);

    MainWindowFixture f;
    soundParameters.envelopeOn = 0;
    soundParameters.fmOn = 0;
    f.window->RefreshCheckBoxes();
    CurveTable& table = button == 1021   ? soundParameters.envelopeTable
                        : button == 1034 ? soundParameters.fmTable
                                         : soundParameters.waveTable;
    const CurveTable before = table;
    const int32_t* flag = button == 1021   ? &soundParameters.envelopeOn
                          : button == 1034 ? &soundParameters.fmOn
                                           : nullptr;
    f.settle();
    const int paintsBefore = f.panePaints.paints;

    whenModal<CCurveEditorDialog>([&](CCurveEditorDialog& e) {
        QCOMPARE(e.windowTitle(), title);
        QCOMPARE(e.table, &table);
        if (flag)
            QCOMPARE(*flag, 1);       // the editor's Play >> applies the curve being edited
        click(e.builtControls(), 15); // Smooth
        click(e.builtControls(), ok ? 1 : 2);
    });
    f.click(button);
    f.settle();

    if (ok)
        QVERIFY(table != before);
    else
        QCOMPARE(table, before);
    if (flag) {
        QCOMPARE(*flag, ok ? 1 : 0);
        QCOMPARE(f.ticked(box), ok);
    } else {
        QCOMPARE(soundParameters.envelopeOn, 0);
        QCOMPARE(soundParameters.fmOn, 0);
    }
    // The panes show the edited curve after OK; after Cancel nothing asked them to redraw.
    if (ok)
        QVERIFY(f.panePaints.paints > paintsBefore);
}

void CurveEditorTest::closingTheEditorSilencesALoopingSound()
{
    const auto services = platform::makeProgramDeliveryServices();
    setDeliveryServices(services.get());
    soundParameters.resetToDefaults();
    soundParameters.durationMs = 500;
    soundParameters.loopOn = 1;
    for (int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        whenModal<CCurveEditorDialog>([&](CCurveEditorDialog& e) {
            click(e.builtControls(), 7); // Play >>
            QVERIFY(services->sound().isPlaying());
            QVERIFY(lastImage != nullptr);
            click(e.builtControls(), result == QDialog::Accepted ? 1 : 2);
        });
        QCOMPARE(editCurveTable(soundParameters.waveTable, QStringLiteral("Edit Base Waveform")), result);
        QVERIFY(!services->sound().isPlaying());
        QVERIFY(lastImage == nullptr);
        replayLastImage(); // nothing to play until the next render
        QVERIFY(!services->sound().isPlaying());
    }
    soundParameters.resetToDefaults();
    setDeliveryServices(nullptr);
}

KALVITONE_WINDOW_TEST_MAIN(CurveEditorTest)
#include "CurveEditorTest.moc"
