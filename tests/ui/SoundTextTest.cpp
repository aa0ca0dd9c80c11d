// The sound as text in the window: Copy Sound as Text puts only plain text on the clipboard;
// Paste Sound reads it back into another window as the same sound (the same wave bytes) in one
// undo step; a dropped text and a dropped JSON document load the same way; a text that is no
// sound shows its reason and changes nothing.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "exchange/SoundJson.h"
#include "exchange/SoundText.h"
#include "program/RenderSound.h"
#include "ui/SoundCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

class SoundTextTest : public QObject {
    Q_OBJECT
private slots:
    void copiedTextPastesAsTheSameSoundInAFreshWindow();
    void textsThatAreNoSoundChangeNothing();
    void droppedTextsAndJsonDocumentsLoad();
};

namespace {

// The wave bytes Copy puts on the clipboard for the window's sound.
std::vector<uint8_t> copiedWave(FrameFixture& f)
{
    f.trigger(&WindowActions::copy);
    return f.services.clipboard();
}

void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// Sends the drag and drop events of `data` over the window's Play button, as Qt delivers them;
// whether the window took the drop.
bool drop(FrameFixture& f, QMimeData& data)
{
    QWidget* target = f.control<QWidget>(3);
    const QPoint at = target->mapTo(f.window.get(), target->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(f.window.get(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(f.window.get(), &move);
    if (!move.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(f.window.get(), &dropped);
    return dropped.isAccepted();
}

} // namespace

void SoundTextTest::copiedTextPastesAsTheSameSoundInAFreshWindow()
{
    FrameFixture f;
    f.window->commands().seedSource = [] { return uint64_t(2207); };
    f.trigger(&WindowActions::randomize);
    const SoundParameters made = soundParameters;
    const std::vector<uint8_t> wave = copiedWave(f);

    f.trigger(&WindowActions::copyText);
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QVERIFY(held != nullptr);
    QCOMPARE(held->formats(), QStringList {QStringLiteral("text/plain")});
    const std::string text = held->text().toStdString();
    QCOMPARE(text, soundToText(made));

    // The next run of the program starts from the default sound.
    f.reopen();
    const SoundParameters start = soundParameters;
    QVERIFY(!(start == made));
    const int steps = f.steps();
    QCOMPARE(f.window->actions().pasteSound->shortcut().toString(), QStringLiteral("Ctrl+Shift+V"));
    QCOMPARE(f.window->actions().copyText->shortcut().toString(), QStringLiteral("Ctrl+Shift+C"));
    f.messages.clear(); // the closing window's question about the unsaved sound
    f.trigger(&WindowActions::pasteSound);
    QVERIFY(f.messages.empty());
    QVERIFY(soundParameters == made);
    QCOMPARE(f.steps(), steps + 1);
    QCOMPARE(copiedWave(f), wave);

    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == start);
}

void SoundTextTest::textsThatAreNoSoundChangeNothing()
{
    FrameFixture f;
    const std::string good = soundToText(soundParameters);
    const struct {
        const char* name;
        std::string clipboard;
        const char* reason;
    } cases[] = {
        {"a line of prose", "hello", "this is not a Kalvitone sound text"},
        {"cut short", good.substr(0, good.size() / 2), "this text is cut short"},
        {"nothing", "", "the text is empty"},
        {"JSON without its keys", "{}", "the key \"format\" is missing"},
    };
    const SoundParameters start = soundParameters;
    const int steps = f.steps();
    for (const auto& c : cases) {
        f.messages.clear();
        setClipboardText(QString::fromStdString(c.clipboard));
        f.trigger(&WindowActions::pasteSound);
        QVERIFY2(f.messages.size() == 1, c.name);
        QCOMPARE(f.messages.back().text, std::string("Not a sound text!"));
        QVERIFY2(f.messages.back().detail == c.reason, f.messages.back().detail.c_str());
        QVERIFY2(soundParameters == start, c.name);
        QCOMPARE(f.steps(), steps);
    }
}

void SoundTextTest::droppedTextsAndJsonDocumentsLoad()
{
    FrameFixture f;
    const SoundParameters start = soundParameters;
    SoundParameters other = soundParameters;
    other.echoOn = 1;
    other.durationMs = 1230;

    // A link that ends in a sound text, dragged from a browser as plain text.
    QMimeData link;
    link.setText(QStringLiteral("https://example.org/kalvitone.html#") +
                 QString::fromStdString(soundToText(other)));
    QVERIFY(drop(f, link));
    QVERIFY(soundParameters == other);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == start);

    // A JSON document file, as Load reads one.
    const QString json = f.folder.filePath(QStringLiteral("other.json"));
    const std::string written = soundToJson(other);
    QVERIFY(writeFileAtomically(json.toStdString(), std::vector<uint8_t>(written.begin(), written.end())).ok);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(json)});
    QVERIFY(drop(f, file));
    QVERIFY(soundParameters == other);
    QCOMPARE(f.window->documentPath(), json);
    f.trigger(&WindowActions::undo);
    QVERIFY(soundParameters == start);

    // Plain text that is no sound text is not taken; a damaged sound text is taken and refused.
    QMimeData prose;
    prose.setText(QStringLiteral("a footstep on gravel"));
    QVERIFY(!drop(f, prose));
    QMimeData damaged;
    damaged.setText(QStringLiteral("kvt1:AAAA"));
    QVERIFY(drop(f, damaged));
    QCOMPARE(f.messages.back().text, std::string("Not a sound text!"));
    QVERIFY(soundParameters == start);
}

KALVITONE_WINDOW_TEST_MAIN(SoundTextTest)
#include "SoundTextTest.moc"
