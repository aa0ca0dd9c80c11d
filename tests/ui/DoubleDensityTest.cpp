// The window at a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): the curve panes and the
// waveform strip stay sharp. A pane's classic picture is shown pixel for pixel, each of its
// pixels a 2 x 2 block of exactly its colour, never blended with its neighbours; the strip
// draws its outline at the full device resolution.

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "ui/WaveformStrip.h"

#include <QSet>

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
    for (CCurvePreview* pane : { &f.window->area().wavePreview, &f.window->area().envelopePreview }) {
        const QImage picture = pane->renderPicture();
        const QImage shown = pane->grab().toImage();
        QCOMPARE(shown.size(), pane->size() * 2);
        // Inside the frame, device pixel (2x + dx, 2y + dy) is picture pixel (x - 1, y - 1).
        for (int y = 1; y < picture.height() + 1; ++y) {
            for (int x = 1; x < picture.width() + 1; ++x) {
                const QColor expected = picture.pixelColor(x - 1, y - 1);
                for (int d = 0; d < 4; ++d) {
                    if (shown.pixelColor(2 * x + d % 2, 2 * y + d / 2) != expected)
                        QFAIL(qPrintable(QStringLiteral("pane pixel %1, %2 is not a sharp block").arg(x).arg(y)));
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
    // Only the strip's own colours in its picture: no blend of outline and background.
    const QSet<QRgb> colours { qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(128, 0, 0) };
    const QImage picture = strip.picture(QSize(200, 40), 2.0);
    QCOMPARE(picture.size(), QSize(400, 80));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!colours.contains(picture.pixel(x, y) | 0xff000000))
                QFAIL(qPrintable(QStringLiteral("blended pixel at %1, %2").arg(x).arg(y)));
        }
    }
}

KALVITONE_WINDOW_TEST_MAIN(DoubleDensityTest)
#include "DoubleDensityTest.moc"
