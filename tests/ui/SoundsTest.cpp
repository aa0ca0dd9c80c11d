// Sounds that come whole in the program's window: every category generator, Randomize, Mutate
// with its spread, and the starter library's sounds and curves. Each sets the whole sound in one
// undo step, shows it in the controls and plays it at once, once.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "design/Categories.h"
#include "design/Mutate.h"
#include "design/Randomize.h"
#include "model/ControlTable.h"
#include "program/RenderSound.h"
#include "ui/WaveformStrip.h"

#include <QMenu>
#include <QMenuBar>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

namespace {

// The same seed goes to the window's commands and to the design functions called directly, so both
// must arrive at the same sound.
constexpr uint64_t Seed = 12345;

// Looks only at the direct entries of `parent` and compares titles without the "&" of the shortcut
// letter. Deeper menus are reached by calling it level by level. The result is nullptr when no
// entry with a menu has that title, and `parent` itself must not be null.
QMenu* submenu(QWidget* parent, const QString& title)
{
    const QList<QAction*> entries = parent->actions();
    for (QAction* entry : entries) {
        if (entry->menu() && entry->text().remove(QLatin1Char('&')) == title)
            return entry->menu();
    }
    return nullptr;
}

// The set as the window shows it: every bar-backed field as its bar holds it.
bool shownAsIs(const SoundParameters& set)
{
    // The bars' values are written over a copy of the set. If a bar shows something other than its
    // field, the copy changes and no longer equals the set.
    SoundParameters shown = set;
    writeBackScrollBarFields(shown);
    return shown == set;
}

} // namespace

// Each test triggers the window's own actions and compares the global soundParameters with a
// direct call of the design function, or with the sound held before. Steps and plays are counted
// around the triggers, so an extra undo step or a second play fails the test.
class SoundsTest : public QObject {
    Q_OBJECT
private slots:
    void everyGeneratorSetsTheWholeSoundAndPlaysIt();
    void randomizeAndMutateWithItsSpread();
    void librarySoundsAndCurves();
};

void SoundsTest::everyGeneratorSetsTheWholeSoundAndPlaysIt()
{
    FrameFixture f;
    f.window->commands().seedSource = [] { return Seed; };
    // With play on change enabled, the controls set by a generator could start a play of their own
    // after the one the generator starts.
    f.window->playOnChange().setEnabled(true); // and still one play, not two
    for (qsizetype i = 0; i < qsizetype(design::categories().size()); ++i) {
        const design::Category& category = design::categories()[size_t(i)];
        const QString name = QString::fromUtf8(category.name.data(), qsizetype(category.name.size()));
        const SoundParameters before = soundParameters;
        // Both counts are read anew in each round, so what undo and redo add at the end of the
        // round before does not matter.
        const size_t played = f.soundsPlayed();
        const int steps = f.steps();
        // The actions stand in the same order as design::categories(), so one index serves both;
        // the name check below would catch a shift.
        QAction* entry = f.window->actions().generators[i];
        QCOMPARE(entry->text().toLower(), name);
        QVERIFY2(!entry->icon().isNull(), qPrintable(name));
        entry->trigger();

        const SoundParameters expected = design::generateSound(category, Seed);
        QVERIFY2(shownAsIs(expected), qPrintable(name));
        QVERIFY2(soundParameters == expected, qPrintable(name));
        QCOMPARE(f.steps(), steps + 1);
        QCOMPARE(f.soundsPlayed(), played + 1);
        // The pointers are compared, not the bytes: the image played has to be the very one the
        // window holds as its last.
        QCOMPARE(f.services.plays().back().image, lastImage.get());
        QVERIFY(f.window->strip().dragFileName().startsWith(name, Qt::CaseInsensitive));
        // A delayed play would come after PauseMs. Waiting 50 ms longer gives it time to show up,
        // and the count must still be one more than before.
        QTest::qWait(PlayOnChange::PauseMs + 50);
        QCOMPARE(f.soundsPlayed(), played + 1);

        f.trigger(&WindowActions::undo);
        QVERIFY2(soundParameters == before, qPrintable(name));
        // Redo leaves the generated sound in place, so the next category starts from it and not
        // from the default sound.
        f.trigger(&WindowActions::redo);
    }
}

void SoundsTest::randomizeAndMutateWithItsSpread()
{
    FrameFixture f;
    f.window->commands().seedSource = [] { return Seed; };
    f.trigger(&WindowActions::randomize);
    const SoundParameters random = design::randomizeSound(Seed);
    QVERIFY(soundParameters == random);
    QCOMPARE(f.soundsPlayed(), size_t(1));

    QCOMPARE(f.window->commands().mutateSpread(), 10); // by default
    // The space before the percent sign is a no-break space, so an ordinary one here would not
    // match.
    QCOMPARE(f.window->actions().mutate->text(), QStringLiteral("&Mutate 10\u00a0%"));
    f.trigger(&WindowActions::mutate);
    // Mutate works on the sound now in the window, so the expected one is built from the
    // randomized sound, with the spread in percent and the same seed.
    QVERIFY(soundParameters == design::mutateSound(random, 10, Seed));
    QCOMPARE(f.soundsPlayed(), size_t(2));

    // Choosing a spread only changes the setting; the sound changes when Mutate is triggered next.
    f.window->actions().mutateSpreads[3]->trigger();
    QCOMPARE(f.window->commands().mutateSpread(), 30);
    const SoundParameters before = soundParameters;
    f.trigger(&WindowActions::mutate);
    QVERIFY(soundParameters == design::mutateSound(before, 30, Seed));
    // Randomize and two Mutates make three steps; the choice of the spread adds none.
    QCOMPARE(f.steps(), 3);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == before);

    f.reopen(); // the spread is remembered
    QCOMPARE(f.window->commands().mutateSpread(), 30);
    QVERIFY(f.window->actions().mutateSpreads[3]->isChecked());
}

void SoundsTest::librarySoundsAndCurves()
{
    FrameFixture f;
    QMenu* library = submenu(f.window->menuBar(), QStringLiteral("Library"));
    // QVERIFY leaves the test at once on a null menu, so the next submenu() call never gets one.
    QVERIFY(library);
    QMenu* sounds = submenu(library, QStringLiteral("Sounds"));
    QVERIFY(sounds);
    QMenu* pickups = submenu(sounds, QStringLiteral("Pickup"));
    QVERIFY2(pickups && !pickups->actions().isEmpty(), "no pickup sounds in the library");

    QAction* first = pickups->actions().first();
    const SoundParameters before = soundParameters;
    first->trigger();
    // The library sound must differ from the one before it, or the undo check below would pass
    // without proving anything.
    QVERIFY(!(soundParameters == before));
    QCOMPARE(f.soundsPlayed(), size_t(1));
    QCOMPARE(f.window->strip().dragFileName(), first->text() + QStringLiteral(".wav"));
    QVERIFY(f.window->documentPath().isEmpty()); // a library sound is no document of the user's
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == before);

    QMenu* curves = submenu(library, QStringLiteral("Curves"));
    // submenu() uses its parent without a check, so a missing "Curves" menu is turned into a null
    // result here, and the one check below covers both menus.
    QMenu* envelopes = curves ? submenu(curves, QStringLiteral("Envelope")) : nullptr;
    QVERIFY2(envelopes && !envelopes->actions().isEmpty(), "no envelope curves in the library");
    envelopes->actions().first()->trigger();
    // A curve replaces one table only: the envelope changes and the waveform stays as it was.
    QVERIFY(!(soundParameters.envelopeTable == before.envelopeTable));
    QVERIFY(soundParameters.waveTable == before.waveTable);
    // One step, which took the place of the undone library sound.
    QCOMPARE(f.steps(), 1);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == before);
}

KALVITONE_WINDOW_TEST_MAIN(SoundsTest)
#include "SoundsTest.moc"
