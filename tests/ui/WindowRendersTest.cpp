// What the program's window renders: the same set gives the same bytes in every delivery
// (Play, Copy, Export, and the tool's render of it) unless Fresh Noise Each Render is on.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "engine/RenderPipeline.h"
#include "program/RenderSound.h"
#include "resources/MainWindowIds.h"
#include "ui/WindowSettings.h"

using namespace kalvitone;
using kalvitone::testing::DeliveryEvent;
using kalvitone::testing::FrameFixture;
namespace Id = MainWindowId;

namespace {

// The image the tool makes of `set`: a render as if the program had just started.
std::vector<uint8_t> freshImage(const SoundParameters& set)
{
    RenderContext context;
    return renderFreshImage(set, context).bytes;
}

std::vector<uint8_t> fileBytes(const std::string& path)
{
    const FileReadResult read = readFileStart(path, 1 << 24);
    if (!read.ok)
        qFatal("cannot read %s", path.c_str());
    return read.bytes;
}

} // namespace

class WindowRendersTest : public QObject {
    Q_OBJECT
private slots:
    void everyRenderOfOneSetGivesTheSameBytes();
    void freshNoiseEachRenderIsRememberedAndDrawsOn();
};

void WindowRendersTest::everyRenderOfOneSetGivesTheSameBytes()
{
    FrameFixture f;
    f.click(Id::NoiseOn); // noise draws from the random state: the case that used to differ
    const std::vector<uint8_t> expected = freshImage(soundParameters);

    f.click(Id::Play);
    QCOMPARE(f.services.only(DeliveryEvent::Play).back().bytes, expected);
    f.click(Id::Copy);
    QCOMPARE(f.services.clipboard(), expected);
    f.trigger(&WindowActions::copy);
    QCOMPARE(f.services.clipboard(), expected);
    f.chosenPath = f.folder.filePath(QStringLiteral("noise.wav")).toStdString();
    f.click(Id::Export);
    QCOMPARE(fileBytes(*f.chosenPath), expected);
    f.trigger(&WindowActions::replay);
    QCOMPARE(f.services.only(DeliveryEvent::Play).back().bytes, expected);
}

void WindowRendersTest::freshNoiseEachRenderIsRememberedAndDrawsOn()
{
    FrameFixture f;
    QVERIFY(!f.window->actions().freshNoise->isChecked()); // off by default
    f.trigger(&WindowActions::freshNoise);
    f.click(Id::NoiseOn);
    f.click(Id::Copy);
    const std::vector<uint8_t> first = f.services.clipboard();
    f.click(Id::Copy);
    QVERIFY(f.services.clipboard() != first);

    f.reopen();
    QVERIFY(f.window->actions().freshNoise->isChecked());
    f.trigger(&WindowActions::freshNoise);
    QCOMPARE(f.settings.value(settings::FreshNoise).toBool(), false);
    f.click(Id::NoiseOn);
    f.click(Id::Copy);
    QCOMPARE(f.services.clipboard(), freshImage(soundParameters));
}

KALVITONE_WINDOW_TEST_MAIN(WindowRendersTest)
#include "WindowRendersTest.moc"
