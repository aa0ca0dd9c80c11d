// Sound > Make Variations...: the set the window writes is the tool's set of the same document
// and options, byte for byte (every take's document and file and NAME.json), the takes enter the
// list of sounds, a stopped run leaves no file, a folder that cannot be made is told; and the
// dialog gives what is chosen.

#include "FrameFixture.h"
#include "LabelKeys.h"
#include "tests/support/WindowTestMain.h"

#include "files/FileIo.h"
#include "program/ProgramSound.h"
#include "ui/ControlLocks.h"
#include "ui/SoundList.h"
#include "ui/VariationsDialog.h"
#include "ui/WaveformStrip.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

// Qt Test runs the private slots in the order they are declared. Each builds its own FrameFixture,
// so a window, its list of sounds and its messages start anew in every test and in every data row.
class VariationsTest : public QObject {
    Q_OBJECT
private slots:
    // Supplies the rows for the slot of the same name without _data, which then runs once per row.
    void theSetIsTheToolsSet_data();
    void theSetIsTheToolsSet();
    void aStoppedRunLeavesNoFile();
    void aFolderThatCannotBeMadeIsTold();
    void theDialogGivesWhatIsChosen();
};

namespace {

// Both the window and the tool start from this document; its base name, laser-short, is what the
// takes are named after.
const QString Sound = QStringLiteral(KALVITONE_BUILD_DATA_DIR "/sounds/laser-short.kvt");

// A file that cannot be read gives an empty vector, not a failure of its own.
std::vector<uint8_t> fileBytes(const QString& path)
{
    const FileReadResult read = readFileStart(path.toStdString(), 1 << 26);
    return read.ok ? read.bytes : std::vector<uint8_t> {};
}

// The seed is fixed at 7 and must stay equal to the --seed given to the tool in
// theSetIsTheToolsSet, or the two sets would differ.
VariationChoices choicesIn(const QString& folder, int count, double pitch, double level, AudioFormat format)
{
    VariationChoices c;
    c.count = count;
    c.pitchSemitones = pitch;
    c.levelDb = level;
    c.seed = 7;
    c.folder = folder;
    c.format = format;
    return c;
}

} // namespace

// Each row sets one run of the window against one of the tool. The format travels as an int and is
// cast back to AudioFormat in the test; names and types here must match the QFETCH lines there.
void VariationsTest::theSetIsTheToolsSet_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("loudness");     // an export setting: -18 LUFS
    QTest::addColumn<QStringList>("locks"); // the window's locks, the tool's --lock
    QTest::newRow("Wave, pitch") << 3 << 1.0 << 0.0 << int(AudioFormat::Wave) << false << QStringList {};
    QTest::newRow("FLAC, pitch and level")
        << 3 << 2.0 << 1.5 << int(AudioFormat::Flac) << false << QStringList {};
    QTest::newRow("Wave, level under a loudness target")
        << 2 << 1.0 << 1.0 << int(AudioFormat::Wave) << true << QStringList {};
    QTest::newRow("Wave, the base frequency locked")
        << 2 << 2.0 << 1.0 << int(AudioFormat::Wave) << false << QStringList {"baseFrequency"};
}

void VariationsTest::theSetIsTheToolsSet()
{
    QFETCH(int, count);
    QFETCH(double, pitch);
    QFETCH(double, level);
    QFETCH(int, format);
    QFETCH(bool, loudness);
    QFETCH(QStringList, locks);
    FrameFixture f;
    QVERIFY(f.window->openDocument(Sound));
    // Locks and export settings are put in the window before the write, as they are its
    // counterpart of the tool's --lock and --loudness.
    f.window->locks().restore(locks);
    if (loudness) {
        ExportSettings s;
        s.loudnessLufs = -18;
        f.window->setExportSettings(s);
    }
    // Counted after the document is opened, so that anything opening it adds to the list is not
    // taken for a take.
    const size_t listed = f.window->soundList().entries().size();
    const QString window = f.folder.filePath(QStringLiteral("window"));
    QVERIFY(f.window->writeVariations(choicesIn(window, count, pitch, level, AudioFormat(format))));

    const QString tool = f.folder.filePath(QStringLiteral("tool"));
    QStringList arguments {Sound,
                           "--variations",
                           QString::number(count),
                           "--vary-pitch",
                           QString::number(pitch),
                           "--seed",
                           "7",
                           "--out-dir",
                           tool,
                           "--format",
                           QString::fromLatin1(audioFormatExtension(AudioFormat(format)))};
    // A level of 0 is expressed to the tool by leaving the option out, as in the first row.
    if (level > 0)
        arguments << "--vary-level" << QString::number(level);
    if (loudness)
        arguments << "--loudness"
                  << "-18";
    if (!locks.isEmpty())
        arguments << "--lock" << locks.join(',');
    QProcess render;
    render.start(QStringLiteral(KALVITONE_RENDER), arguments);
    // Fails if the tool does not start or is still running after 120000 ms, two minutes; only then
    // is the exit code looked at.
    QVERIFY(render.waitForFinished(120000));
    QCOMPARE(render.exitCode(), 0);

    const QStringList files = QDir(tool).entryList(QDir::Files, QDir::Name);
    // Each take is a document and an audio file, and the set has one NAME.json: 3 takes make 7
    // files.
    QCOMPARE(files.size(), 2 * count + 1);
    // The sorted names are compared first, so a file missing from or extra in the window's folder
    // shows up here; the loop then compares contents name by name.
    QCOMPARE(QDir(window).entryList(QDir::Files, QDir::Name), files);
    for (const QString& name : files)
        QVERIFY2(fileBytes(QDir(window).filePath(name)) == fileBytes(QDir(tool).filePath(name)),
                 qPrintable(name));

    // Every take is in the list of sounds, by its file's name.
    const std::vector<SoundListEntry>& entries = f.window->soundList().entries();
    QCOMPARE(entries.size(), listed + size_t(count));
    QStringList names;
    for (const SoundListEntry& entry : entries)
        names << entry.name;
    QVERIFY2(names.contains(QStringLiteral("laser-short-01")), qPrintable(names.join(", ")));
    // With the base frequency locked, no entry in the list, old or new, may differ from the
    // window's current value.
    if (locks.contains(QStringLiteral("baseFrequency")))
        for (const SoundListEntry& entry : entries)
            QCOMPARE(entry.set.baseFrequency, soundParameters.baseFrequency);
    // A find result of 0 means the message begins with this text; whatever follows it is left
    // open.
    QVERIFY(f.messageTexts().back().find("Wrote " + std::to_string(count) + " variations of laser-short to " +
                                         window.toStdString()) == 0);
}

void VariationsTest::aStoppedRunLeavesNoFile()
{
    FrameFixture f;
    QVERIFY(f.window->openDocument(Sound));
    const size_t listed = f.window->soundList().entries().size();
    // Stop is pressed as soon as the run lets events through, after its first take.
    QTimer::singleShot(0, f.window.get(), [&f] {
        // The zero timer fires once events are processed, which happens inside writeVariations
        // below. If no progress dialog were found then, nothing would be cancelled and the run
        // would have to fail the test by succeeding.
        if (auto* progress = f.window->findChild<QProgressDialog*>())
            progress->cancel();
    });
    const QString folder = f.folder.filePath(QStringLiteral("set"));
    QVERIFY(!f.window->writeVariations(choicesIn(folder, 5, 1, 0, AudioFormat::Wave)));
    // The list is also empty when the folder does not exist, so this holds whether or not the
    // folder itself remains.
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    QCOMPARE(f.window->soundList().entries().size(), listed);
    // Stopping is no error: it brings no message, only the note on the strip.
    QVERIFY(f.messages.empty());
    QVERIFY2(f.window->strip().note().contains(QStringLiteral("stopped")),
             qPrintable(f.window->strip().note()));
}

void VariationsTest::aFolderThatCannotBeMadeIsTold()
{
    FrameFixture f;
    // A regular file stands where the parent folder would be, so no folder can be created below
    // it.
    const std::string blocker = f.writeDocumentFile("not-a-folder", soundParameters);
    const QString folder = QString::fromStdString(blocker) + QStringLiteral("/set");
    QVERIFY(!f.window->writeVariations(choicesIn(folder, 2, 1, 0, AudioFormat::Wave)));
    QCOMPARE(f.messages.back().text, std::string("Could not write the variations!"));
    QVERIFY2(f.messages.back().detail.find(folder.toStdString() + ": cannot create the folder") == 0,
             f.messages.back().detail.c_str());
}

void VariationsTest::theDialogGivesWhatIsChosen()
{
    FrameFixture f;
    CVariationsDialog dialog(choicesIn(QString(), 8, 1, 0, AudioFormat::Wave), QStringLiteral("laser-42"));
    QCOMPARE(kalvitone::testing::labelsWithKeysLeadingNowhere(dialog), QStringList());
    QVERIFY(!dialog.make().isEnabled()); // no folder yet
    // The fixture's chosenPath answers the folder picker that Browse opens.
    f.chosenPath = f.folder.filePath(QStringLiteral("steps")).toStdString();
    dialog.browse().click();
    QCOMPARE(dialog.folder().text(), QString::fromStdString(*f.chosenPath));
    QVERIFY(dialog.make().isEnabled());
    // Every value set here differs from the one the dialog started with (8 takes, pitch 1, level
    // 0, seed 7, Wave), so a field that choices() ignored would be noticed.
    dialog.count().setValue(12);
    dialog.pitch().setValue(0.5);
    dialog.level().setValue(2);
    dialog.seed().setValue(99);
    // Found by the item's data, so the order of the formats in the box does not matter.
    dialog.format().setCurrentIndex(dialog.format().findData(int(AudioFormat::OggVorbis)));
    const VariationChoices chosen = dialog.choices();
    QCOMPARE(chosen.count, 12);
    QCOMPARE(chosen.pitchSemitones, 0.5);
    QCOMPARE(chosen.levelDb, 2.0);
    QCOMPARE(chosen.seed, uint64_t(99));
    QVERIFY(chosen.format == AudioFormat::OggVorbis);
    QVERIFY(chosen.variesLevel());

    // Remembered for the next run.
    chosen.write(f.settings);
    QVERIFY(VariationChoices::read(f.settings) == chosen);
}

KALVITONE_WINDOW_TEST_MAIN(VariationsTest)
#include "VariationsTest.moc"
