// The export settings of the window: the dialog's choices, what is remembered, and exports
// under them: the same bytes the tool writes for the same options, plain Export unchanged
// without them, the strip's word on the last export, and Export All under them; the loop
// choices (loop points, Seamless Loops) in exports and in what Play with Loop plays.

#include "FrameFixture.h"
#include "LabelKeys.h"
#include "tests/support/WindowTestMain.h"

#include "files/FileIo.h"
#include "program/ProgramSound.h"
#include "program/RenderSound.h"
#include "ui/ExportSettingsDialog.h"
#include "ui/SoundListPanel.h"
#include "ui/WaveformStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QProcess>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

// Checks that a sound leaves the window under export settings exactly as the command-line tool
// writes it. Settings go in through the dialog or setExportSettings, an export or play action
// runs, and the file or the recorded delivery is compared byte for byte with a tool run on the
// same parameters. Both sides read the global soundParameters, so the tool's document has to be
// written while the window still holds the sound being compared. lastImage is the rendered sound
// before any setting is applied and serves as the reference for plain output.
class ExportSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void theDialogGivesWhatIsChosen();
    void settingsAreRememberedAndPlainExportStaysTheImage();
    void anExportUnderSettingsIsTheToolsFile();
    void loopChoicesGiveTheToolsFile_data();
    void loopChoicesGiveTheToolsFile();
    void seamlessLoopsChangeWhatLoopedPlayHears();
};

namespace {

// A failed read comes back as an empty vector, so two missing files would compare equal; the tests
// check that one side is not empty before trusting a match.
std::vector<uint8_t> fileBytes(const QString& path)
{
    // The limit is 64 MiB (67,108,864 bytes), about 466 seconds of 24-bit mono at 48,000 Hz.
    const FileReadResult read = readFileStart(path.toStdString(), 1 << 26);
    return read.ok ? read.bytes : std::vector<uint8_t> {};
}

// The tool's file of the window's current sound under `options`, as the window's export to
// `name` in the fixture's folder would be (the tags' title is the name without extension);
// empty when the tool failed.
std::vector<uint8_t> toolFile(FrameFixture& f, const QStringList& options, const QString& name)
{
    // The document takes the export's stem, "looping" for "looping.wav", so that a title made from
    // the name agrees on both sides.
    const QString stem = QFileInfo(name).completeBaseName();
    const QString document = QString::fromStdString(
        f.writeDocumentFile((stem + QStringLiteral(".kvt")).toUtf8().constData(), soundParameters));
    // A subfolder of its own keeps the tool's file from replacing the window's export of the same
    // name.
    QDir(f.folder.path()).mkpath(QStringLiteral("tool"));
    const QString out = f.folder.filePath(QStringLiteral("tool/") + name);
    QProcess render;
    render.start(QStringLiteral(KALVITONE_RENDER),
                 QStringList {document} + options + QStringList {"-o", out});
    // A tool that does not start, runs over 60 seconds or exits with an error gives the same empty
    // result as an unreadable file.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return fileBytes(out);
}

// A looping sound of the library.
const QString LoopingSound = QStringLiteral(KALVITONE_BUILD_DATA_DIR "/sounds/engine-idle-loop.kvt");

} // namespace

void ExportSettingsTest::theDialogGivesWhatIsChosen()
{
    // Only loudness and seamless are set; the ceiling starts without a value, which is why its
    // field is expected to be disabled.
    ExportSettings start;
    start.loudnessLufs = -21.5; // not on offer: "Other"
    start.seamless = true;      // the Sound menu's: kept as it was
    CExportSettingsDialog dialog(start);
    QCOMPARE(kalvitone::testing::labelsWithKeysLeadingNowhere(dialog), QStringList());
    QCOMPARE(dialog.loudness().currentText(), QStringLiteral("Other"));
    QCOMPARE(dialog.otherLoudness().value(), -21.5);
    QVERIFY(!dialog.ceiling().isEnabled());

    // Picking a listed loudness takes over from the -21.5 still standing in the other field:
    // settings() has to give -16.
    dialog.loudness().setCurrentIndex(dialog.loudness().findText(QStringLiteral("-16 LUFS")));
    QVERIFY(!dialog.otherLoudness().isEnabled());
    dialog.ceilingOn().setChecked(true);
    dialog.ceiling().setValue(-2);
    dialog.trimOn().setChecked(true);
    // The rate is looked up by the number stored with the entry, so the wording of the list can
    // change without breaking this step.
    dialog.rate().setCurrentIndex(dialog.rate().findData(48000));
    dialog.bits().setCurrentIndex(3); // 24-bit
    dialog.loopPoints().setChecked(true);
    const ExportSettings chosen = dialog.settings();
    QVERIFY(chosen.loopPoints && chosen.seamless);
    QCOMPARE(chosen.loudnessLufs, std::optional<double>(-16));
    QCOMPARE(chosen.truePeakDbtp, std::optional<double>(-2));
    // No trim level was entered: ticking the box alone gives -60 dB.
    QCOMPARE(chosen.trimDb, std::optional<double>(-60));
    QCOMPARE(chosen.rate, std::optional<int32_t>(48000));
    QVERIFY(chosen.sampleFormat == mastering::SampleFormat::Signed24);
    QCOMPARE(chosen.describe(),
             QStringLiteral("-16.0 LUFS, true peak -2.0 dBTP, trim -60 dB, 48,000 Hz, 24-bit, loop points, "
                            "seamless loops"));
    // A format a file cannot hold is left to the file's own.
    QVERIFY(!chosen.outputOptions(AudioFormat::OggVorbis).sampleFormat);

    // The first entry stands for no loudness target, which settings() reports as an empty optional
    // and not as 0 LUFS.
    dialog.loudness().setCurrentIndex(0);
    QVERIFY(!dialog.settings().loudnessLufs);
}

void ExportSettingsTest::settingsAreRememberedAndPlainExportStaysTheImage()
{
    FrameFixture f;
    f.chosenPath = f.folder.filePath(QStringLiteral("plain.wav")).toStdString();
    // The prompter answers the file dialog with chosenPath, so the path must be set before the
    // trigger.
    f.trigger(&WindowActions::exportFile);
    QVERIFY(fileBytes(QString::fromStdString(*f.chosenPath)) == lastImage->bytes);
    QVERIFY(f.window->strip().note().contains(QStringLiteral("no export settings")));

    ExportSettings s;
    s.loudnessLufs = -18;
    s.sampleFormat = mastering::SampleFormat::Signed16;
    f.window->setExportSettings(s);
    // Closing the window writes the settings and the new window reads them from the same file, so
    // equality here covers the whole round trip.
    f.reopen();
    QVERIFY(f.window->exportSettings() == s);
}

void ExportSettingsTest::anExportUnderSettingsIsTheToolsFile()
{
    FrameFixture f;
    ExportSettings s;
    s.loudnessLufs = -18;
    s.trimDb = -60;
    s.rate = 48000;
    s.sampleFormat = mastering::SampleFormat::Signed24;
    f.window->setExportSettings(s);
    f.window->actions().generators[1]->trigger();

    const QString exported = f.folder.filePath(QStringLiteral("window.wav"));
    f.chosenPath = exported.toStdString();
    f.trigger(&WindowActions::exportFile);
    QVERIFY2(f.window->strip().note().startsWith(
                 QStringLiteral("last export: -18.0 LUFS, trim -60 dB, 48,000 Hz, 24-bit")),
             qPrintable(f.window->strip().note()));

    // Written after the generator has run, so the tool gets the sound the window exported. The
    // stems differ here ("sound", "tool", "window") and the bytes must still match: a Wave export
    // under these settings may not depend on its name.
    const QString document = QString::fromStdString(f.writeDocumentFile("sound.kvt", soundParameters));
    const QString tool = f.folder.filePath(QStringLiteral("tool.wav"));
    QProcess render;
    render.start(QStringLiteral(KALVITONE_RENDER),
                 {document, QStringLiteral("--loudness"), QStringLiteral("-18"), QStringLiteral("--trim"),
                  QStringLiteral("-60"), QStringLiteral("--rate"), QStringLiteral("48000"),
                  QStringLiteral("--bits"), QStringLiteral("24"), QStringLiteral("-o"), tool});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    const std::vector<uint8_t> window = fileBytes(exported);
    QVERIFY(!window.empty());
    QVERIFY(window == fileBytes(tool));
    // Guards against both sides ignoring the settings, which would also make them equal.
    QVERIFY(window != lastImage->bytes);

    // Export All takes the same settings.
    const QString folder = f.folder.filePath(QStringLiteral("all"));
    QVERIFY(QDir().mkpath(folder));
    f.chosenPath = folder.toStdString();
    emit f.window->soundPanel().exportRequested(false);
    const QStringList written = QDir(folder).entryList(QDir::Files);
    // The list holds one sound, the current one, so its file can be compared directly with the
    // single export above.
    QCOMPARE(written.size(), 1);
    QVERIFY(fileBytes(QDir(folder).filePath(written.front())) == window);
    QVERIFY(
        QString::fromStdString(f.messageTexts().back()).contains(QStringLiteral("(-18.0 LUFS, trim -60 dB")));
}

// Qt Test runs this first and then the test of the same name once per row; column names and types
// must match the QFETCH lines there.
void ExportSettingsTest::loopChoicesGiveTheToolsFile_data()
{
    QTest::addColumn<bool>("loopPoints");
    QTest::addColumn<bool>("seamless");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("toolOptions");
    QTest::newRow("loop points, Wave") << true << false << "wav" << QStringList {"--loop-points"};
    QTest::newRow("loop points, FLAC") << true << false << "flac" << QStringList {"--loop-points"};
    QTest::newRow("seamless, Wave") << false << true << "wav" << QStringList {"--seamless"};
    QTest::newRow("both, FLAC") << true << true << "flac" << QStringList {"--seamless", "--loop-points"};
}

// With Loop on an export carries what the tool's options give; with Loop off it is the export
// without them, byte for byte.
void ExportSettingsTest::loopChoicesGiveTheToolsFile()
{
    QFETCH(bool, loopPoints);
    QFETCH(bool, seamless);
    QFETCH(QString, extension);
    QFETCH(QStringList, toolOptions);
    FrameFixture f;
    QVERIFY(f.window->openDocument(LoopingSound));
    QVERIFY(soundParameters.loopOn);
    QAction* exportAction =
        extension == QLatin1String("wav") ? f.window->actions().exportWave : f.window->actions().exportFlac;
    // Exports under a name relative to the fixture's folder, making subfolders as needed, and
    // returns the bytes. Each call uses a new name, so no question about overwriting comes up.
    const auto exported = [&](const QString& name) {
        QDir(f.folder.path()).mkpath(QFileInfo(name).path());
        f.chosenPath = f.folder.filePath(name).toStdString();
        exportAction->trigger();
        return fileBytes(f.folder.filePath(name));
    };

    const std::vector<uint8_t> plainLooping = exported(QStringLiteral("plain.") + extension);
    ExportSettings s;
    s.loopPoints = loopPoints;
    s.seamless = seamless;
    f.window->setExportSettings(s);
    const std::vector<uint8_t> looping = exported(QStringLiteral("looping.") + extension);
    QVERIFY(!looping.empty());
    QVERIFY(looping != plainLooping);
    QVERIFY(looping == toolFile(f, toolOptions, QStringLiteral("looping.") + extension));

    // The action toggles, and the document opened with Loop on, so one trigger switches it off.
    f.trigger(&WindowActions::loop); // Loop off
    QVERIFY(!soundParameters.loopOn);
    const std::vector<uint8_t> once = exported(QStringLiteral("once.") + extension);
    QVERIFY(!once.empty());
    // The tool still gets the loop options; the document's Loop off is what must make them without
    // effect.
    QVERIFY(once == toolFile(f, toolOptions, QStringLiteral("once.") + extension));
    f.window->setExportSettings({});
    // The subfolder allows a second export with the stem "once", so a title taken from the name
    // cannot cause a difference.
    QVERIFY(once == exported(QStringLiteral("plain/once.") + extension));
    // Only the Wave file can equal the image in memory; FLAC holds the same sound encoded.
    if (extension == QLatin1String("wav"))
        QVERIFY(once == lastImage->bytes);
}

// Play with Loop hands the player the seamless loop the tool's --seamless writes, Replay too;
// without the setting, or with Loop off, the rendered image itself.
void ExportSettingsTest::seamlessLoopsChangeWhatLoopedPlayHears()
{
    FrameFixture f;
    QVERIFY(f.window->openDocument(LoopingSound));
    const auto lastPlayed = [&f] { return f.services.only(testing::DeliveryEvent::Play).back(); };
    f.trigger(&WindowActions::play);
    QVERIFY(lastPlayed().imageIsLastImage);

    // The menu action changes the same export settings the dialog edits, so this one switch
    // governs both exports and looped play.
    f.trigger(&WindowActions::seamlessLoops);
    QVERIFY(f.window->exportSettings().seamless);
    f.trigger(&WindowActions::play);
    const std::vector<uint8_t> seamless = toolFile(f, {"--seamless"}, QStringLiteral("seamless.wav"));
    QVERIFY(!seamless.empty());
    QVERIFY(!lastPlayed().imageIsLastImage);
    QVERIFY(lastPlayed().bytes == seamless);
    // lastImage must still be the full rendering: playing the shorter seamless loop may not
    // replace it.
    QVERIFY(seamless.size() < lastImage->bytes.size());
    f.trigger(&WindowActions::replay);
    QVERIFY(lastPlayed().bytes == seamless);

    f.reopen(); // remembered
    QVERIFY(f.window->actions().seamlessLoops->isChecked());
    // The new window does not start with this sound, so it is opened again; the remembered
    // seamless setting stays on, leaving Loop off as the only reason for the plain image below.
    QVERIFY(f.window->openDocument(LoopingSound));
    f.trigger(&WindowActions::loop); // Loop off
    f.trigger(&WindowActions::play);
    QVERIFY(lastPlayed().imageIsLastImage);
    QCOMPARE(lastPlayed().flags, uint32_t(SoundFlags::PlayOnce));
}

KALVITONE_WINDOW_TEST_MAIN(ExportSettingsTest)
#include "ExportSettingsTest.moc"
