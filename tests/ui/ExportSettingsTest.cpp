// The export settings of the window: the dialog's choices, what is remembered, and exports
// under them: the same bytes the tool writes for the same options, plain Export unchanged
// without them, the strip's word on the last export, and Export All under them.

#include "FrameFixture.h"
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
#include <QProcess>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

class ExportSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void theDialogGivesWhatIsChosen();
    void settingsAreRememberedAndPlainExportStaysTheImage();
    void anExportUnderSettingsIsTheToolsFile();
};

namespace {

std::vector<uint8_t> fileBytes(const QString& path)
{
    const FileReadResult read = readFileStart(path.toStdString(), 1 << 26);
    return read.ok ? read.bytes : std::vector<uint8_t> {};
}

} // namespace

void ExportSettingsTest::theDialogGivesWhatIsChosen()
{
    ExportSettings start;
    start.loudnessLufs = -21.5; // not on offer: "Other"
    CExportSettingsDialog dialog(start);
    QCOMPARE(dialog.loudness().currentText(), QStringLiteral("Other"));
    QCOMPARE(dialog.otherLoudness().value(), -21.5);
    QVERIFY(!dialog.ceiling().isEnabled());

    dialog.loudness().setCurrentIndex(dialog.loudness().findText(QStringLiteral("-16 LUFS")));
    QVERIFY(!dialog.otherLoudness().isEnabled());
    dialog.ceilingOn().setChecked(true);
    dialog.ceiling().setValue(-2);
    dialog.trimOn().setChecked(true);
    dialog.rate().setCurrentIndex(dialog.rate().findData(48000));
    dialog.bits().setCurrentIndex(3); // 24-bit
    const ExportSettings chosen = dialog.settings();
    QCOMPARE(chosen.loudnessLufs, std::optional<double>(-16));
    QCOMPARE(chosen.truePeakDbtp, std::optional<double>(-2));
    QCOMPARE(chosen.trimDb, std::optional<double>(-60));
    QCOMPARE(chosen.rate, std::optional<int32_t>(48000));
    QVERIFY(chosen.sampleFormat == mastering::SampleFormat::Signed24);
    QCOMPARE(chosen.describe(),
             QStringLiteral("-16.0 LUFS, true peak -2.0 dBTP, trim -60 dB, 48,000 Hz, 24-bit"));
    // A format a file cannot hold is left to the file's own.
    QVERIFY(!chosen.outputOptions(AudioFormat::OggVorbis).sampleFormat);

    dialog.loudness().setCurrentIndex(0);
    QVERIFY(!dialog.settings().loudnessLufs);
}

void ExportSettingsTest::settingsAreRememberedAndPlainExportStaysTheImage()
{
    FrameFixture f;
    f.chosenPath = f.folder.filePath(QStringLiteral("plain.wav")).toStdString();
    f.trigger(&WindowActions::exportFile);
    QVERIFY(fileBytes(QString::fromStdString(*f.chosenPath)) == lastImage->bytes);
    QVERIFY(f.window->strip().note().contains(QStringLiteral("no export settings")));

    ExportSettings s;
    s.loudnessLufs = -18;
    s.sampleFormat = mastering::SampleFormat::Signed16;
    f.window->setExportSettings(s);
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
    QVERIFY(window != lastImage->bytes);

    // Export All takes the same settings.
    const QString folder = f.folder.filePath(QStringLiteral("all"));
    QVERIFY(QDir().mkpath(folder));
    f.chosenPath = folder.toStdString();
    emit f.window->soundPanel().exportRequested(false);
    const QStringList written = QDir(folder).entryList(QDir::Files);
    QCOMPARE(written.size(), 1);
    QVERIFY(fileBytes(QDir(folder).filePath(written.front())) == window);
    QVERIFY(
        QString::fromStdString(f.messageTexts().back()).contains(QStringLiteral("(-18.0 LUFS, trim -60 dB")));
}

KALVITONE_WINDOW_TEST_MAIN(ExportSettingsTest)
#include "ExportSettingsTest.moc"
