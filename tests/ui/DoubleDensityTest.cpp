// The window at a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): the curve panes and the
// waveform strip stay sharp. A pane's classic picture is shown pixel for pixel, each of its
// pixels a 2 x 2 block of exactly its colour, never blended with its neighbours; the strip is
// shown at the full device resolution (its picture at any ratio: MainWindowTest).

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "ui/WaveformStrip.h"

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

class DoubleDensityTest : public QObject {
    Q_OBJECT
private slots:
    void panesShowEveryPixelAsASharpBlock();
    void stripDrawsAtDeviceResolution();
};

void DoubleDensityTest::panesShowEveryPixelAsASharpBlock()
{
    FrameFixture f;
    QCOMPARE(f.window->devicePixelRatioF(), 2.0);
    for (CCurvePreview* pane : {&f.window->area().wavePreview, &f.window->area().envelopePreview}) {
        const QImage picture = pane->renderPicture();
        const QImage shown = pane->grab().toImage();
        QCOMPARE(shown.size(), pane->size() * 2);
        // Inside the frame, device pixel (2x + dx, 2y + dy) is picture pixel (x - 1, y - 1).
        for (int y = 1; y < picture.height() + 1; ++y) {
            for (int x = 1; x < picture.width() + 1; ++x) {
                const QColor expected = picture.pixelColor(x - 1, y - 1);
                for (int d = 0; d < 4; ++d) {
                    if (shown.pixelColor(2 * x + d % 2, 2 * y + d / 2) != expected)
                        QFAIL(qPrintable(
                            QStringLiteral("pane pixel %1, %2 is not a sharp block").arg(x).arg(y)));
                }
            }
        }
    }
}

void DoubleDensityTest::stripDrawsAtDeviceResolution()
{
    FrameFixture f;
    f.click(3);
    f.click(17);
    CWaveformStrip& strip = f.window->strip();
    const QImage shown = strip.grab().toImage();
    QCOMPARE(shown.size(), strip.size() * 2);
}

KALVITONE_WINDOW_TEST_MAIN(DoubleDensityTest)
#include "DoubleDensityTest.moc"
