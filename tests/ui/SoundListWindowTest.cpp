// The list of the sounds made, in the window: every whole sound made or opened enters it; it is
// there after a restart; a click recalls an entry in one undo step; the exports write each entry
// as the tool renders its document; an entry dragged out is a Wave file of its sound.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "engine/RenderPipeline.h"
#include "files/FileIo.h"
#include "model/SoundDocument.h"
#include "program/ProgramSound.h"
#include "ui/SoundList.h"
#include "ui/SoundListPanel.h"

#include <QDir>
#include <QListWidget>
#include <QMimeData>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

// The tests drive a real window through its actions, its list view and the panel's export signal,
// then compare the list with the global soundParameters, the files written and fresh renders. Each
// test builds its own FrameFixture and most fill the list with makeFive first, so the entries have
// known names and order.
class SoundListWindowTest : public QObject {
    Q_OBJECT
private slots:
    void madeSoundsEnterTheListAndStayAfterARestart();
    void aClickRecallsAnEntryInOneUndoStep();
    void exportsWriteTheEntriesAsTheToolRendersThem();
    void anEntryDraggedOutIsAWaveFile();
};

namespace {

// The bytes the tool writes for `set`'s document: its fresh render.
std::vector<uint8_t> toolBytes(const SoundParameters& set)
{
    // Reading the document back before rendering gives the bytes of what a document carries, not
    // of the set in memory. The context is new for each call, so nothing is carried over from the
    // window's own renders.
    SoundParameters read;
    read.resetToDefaults();
    readDocument(writeDocument(set), read);
    RenderContext context;
    return renderFreshImage(read, context).bytes;
}

void makeFive(FrameFixture& f)
{
    // The seed is raised before it is handed out, so the five generators get 41 to 45 and the
    // newest entry comes from generator 4 with seed 45.
    uint64_t seed = 40;
    f.window->commands().seedSource = [&seed] { return ++seed; };
    for (int i = 0; i < 5; ++i)
        f.window->actions().generators[i]->trigger();
    // The source refers to the local seed, so it must be taken out before this function returns; a
    // later Randomize would otherwise read a variable that is gone.
    f.window->commands().seedSource = nullptr;
}

} // namespace

void SoundListWindowTest::madeSoundsEnterTheListAndStayAfterARestart()
{
    FrameFixture f;
    makeFive(f);
    SoundList& list = f.window->soundList();
    QCOMPARE(list.entries().size(), size_t(5));
    // The name is the menu text without its "&", in lower case, then the seed: a text of "&Zap"
    // would give "zap-45".
    QCOMPARE(list.entries().front().name,
             QStringLiteral("%1-45").arg(f.window->actions().generators[4]->text().remove('&').toLower()));
    QVERIFY(list.entries().front().set == soundParameters);
    for (const SoundListEntry& entry : list.entries())
        QVERIFY2(!entry.outline.empty(), qPrintable(entry.name)); // drawn from the play
    QCOMPARE(f.window->soundPanel().view().count(), 5);

    // Randomize, Mutate and a loaded document enter too, each under its own name.
    f.trigger(&WindowActions::randomize);
    f.trigger(&WindowActions::mutate);
    QVERIFY(list.entries().front().name.contains(QStringLiteral(" mutated ")));
    QVERIFY(f.window->openDocument(QString::fromStdString(f.writeDocumentFile("thud.kvt", soundParameters))));
    QCOMPARE(list.entries().front().name, QStringLiteral("thud"));
    // Five generated sounds, then Randomize, Mutate and the loaded document.
    QCOMPARE(list.entries().size(), size_t(8));

    // A copy, since reopen() closes the window that owns the list. For the same reason `list` must
    // not be used after it.
    const std::vector<SoundListEntry> before = list.entries();
    f.reopen();
    const std::vector<SoundListEntry>& after = f.window->soundList().entries();
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].name, before[i].name);
        // Comparing rendered bytes checks that the kept sound is still heard the same, not just
        // that an entry of that name came back.
        QCOMPARE(toolBytes(after[i].set), toolBytes(before[i].set));
    }
    QCOMPARE(f.window->soundPanel().view().count(), 8);
}

void SoundListWindowTest::aClickRecallsAnEntryInOneUndoStep()
{
    FrameFixture f;
    makeFive(f);
    QListWidget& view = f.window->soundPanel().view();
    // Row 2 of the view and index 2 of the entries are the same sound, the third newest. It is
    // copied so that the comparison does not depend on the list after the click.
    const SoundListEntry third = f.window->soundList().entries()[2];
    const int steps = f.steps();
    const size_t played = f.soundsPlayed();
    // An item view takes its mouse events on the viewport, and visualItemRect() gives coordinates
    // in that viewport.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(view.item(2)).center());
    QVERIFY(soundParameters == third.set);
    QCOMPARE(f.steps(), steps + 1);
    QCOMPARE(f.soundsPlayed(), played + 1);
    QCOMPARE(f.window->soundList().entries().size(), size_t(5)); // no second entry for it
    f.trigger(&WindowActions::undo);
    // Before the click the window held the sound made last, which is entry 0, so one undo has to
    // bring exactly that one back.
    QVERIFY(soundParameters == f.window->soundList().entries()[0].set);
}

void SoundListWindowTest::exportsWriteTheEntriesAsTheToolRendersThem()
{
    FrameFixture f;
    SoundList& list = f.window->soundList();
    // The signal is sent directly, as the panel would send it: false asks for every entry, true
    // for the starred ones.
    f.window->soundPanel().exportRequested(false);
    QCOMPARE(f.messageTexts().back(), std::string("The list of sounds is empty."));

    makeFive(f);
    // Two entries of one name get two files.
    list.rename(list.entries()[1].id, list.entries()[0].name);
    const QString folder = f.folder.filePath(QStringLiteral("all"));
    QVERIFY(QDir().mkpath(folder));
    // The fixture answers the window's question for a folder with this path.
    f.chosenPath = folder.toStdString();
    f.window->soundPanel().exportRequested(false);
    // Five files for five entries, although two share a name: had the second overwritten the
    // first, there would be four.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 5);
    const QString name = list.entries()[0].name;
    const std::string said = f.messageTexts().back();
    QVERIFY2(QString::fromStdString(said).startsWith(
                 QStringLiteral("Wrote 5 sounds to %1: %2.wav, %2 (2).wav, ").arg(folder, name)),
             said.c_str());
    // The newer entry keeps the plain name and the older one gets " (2)". The bytes are checked
    // against both, so files with swapped contents would fail.
    const QStringList files = {name + QStringLiteral(".wav"), name + QStringLiteral(" (2).wav")};
    for (int i = 0; i < 2; ++i) {
        const FileReadResult written = readFileStart(QDir(folder).filePath(files[i]).toStdString(), 1 << 24);
        QVERIFY(written.ok);
        QVERIFY(written.bytes == toolBytes(list.entries()[size_t(i)].set));
    }

    // Only the starred ones, and a word when there are none.
    const QString starred = f.folder.filePath(QStringLiteral("starred"));
    QVERIFY(QDir().mkpath(starred));
    f.chosenPath = starred.toStdString();
    f.window->soundPanel().exportRequested(true);
    QCOMPARE(f.messageTexts().back(), std::string("No sound of the list is starred."));
    list.setStarred(list.entries()[3].id, true);
    f.window->soundPanel().exportRequested(true);
    // A single file also shows that the refused export before it left nothing in the folder.
    QCOMPARE(QDir(starred).entryList(QDir::Files),
             QStringList {list.entries()[3].name + QStringLiteral(".wav")});
}

void SoundListWindowTest::anEntryDraggedOutIsAWaveFile()
{
    FrameFixture f;
    makeFive(f);
    QListWidget& view = f.window->soundPanel().view();
    const SoundListEntry& entry = f.window->soundList().entries()[1];
    // The model is asked for its data directly, because a real drag would run an event loop of its
    // own. The caller owns the returned object, hence the delete at the end.
    QMimeData* mime = view.model()->mimeData({view.model()->index(1, 0)});
    QVERIFY(mime);
    QVERIFY(mime->hasFormat(QStringLiteral("text/uri-list")));
    QCOMPARE(mime->urls().size(), 1);
    const QString path = mime->urls().front().toLocalFile();
    QCOMPARE(QFileInfo(path).fileName(), entry.name + QStringLiteral(".wav"));
    const FileReadResult file = readFileStart(path.toStdString(), 1 << 24);
    QVERIFY(file.ok && file.bytes == toolBytes(entry.set));
    delete mime;
}

// The Q_OBJECT class is defined in a source file, so its moc output has to be included below the
// class.
KALVITONE_WINDOW_TEST_MAIN(SoundListWindowTest)
#include "SoundListWindowTest.moc"
