// The window at a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2): the curve panes and the
// waveform strip are drawn at the device's resolution. A pane's picture has two pixels to each
// of the pane's and its curve is drawn on that grid (not a picture at 1 scaled up, whose pixels
// would all be 2 x 2 blocks), and it is shown pixel for pixel inside the frame; the strip is
// shown at the full device resolution (its picture at any ratio: MainWindowTest).

#include "FrameFixture.h"
#include "tests/support/WindowTestMain.h"

#include "ui/WaveformStrip.h"

using namespace kalvitone;
using kalvitone::testing::FrameFixture;

class DoubleDensityTest : public QObject {
    Q_OBJECT
private slots:
    void panesDrawAtDeviceResolution();
    void stripDrawsAtDeviceResolution();
};

void DoubleDensityTest::panesDrawAtDeviceResolution()
{
    FrameFixture f;
    QCOMPARE(f.window->devicePixelRatioF(), 2.0);
    for (CCurvePreview* pane : {&f.window->area().wavePreview, &f.window->area().envelopePreview}) {
        const QImage picture = pane->renderPicture(2.0);
        QCOMPARE(picture.size(), QSize(pane->width() - 2, pane->height() - 2) * 2);
        // The curve, one device pixel thin, splits some 2 x 2 block: the picture is no scaled 1x.
        bool finer = false;
        for (int y = 0; y + 1 < picture.height() && !finer; y += 2)
            for (int x = 0; x + 1 < picture.width() && !finer; x += 2)
                finer = picture.pixel(x, y) != picture.pixel(x + 1, y) ||
                        picture.pixel(x, y) != picture.pixel(x, y + 1);
        QVERIFY(finer);
        // Inside the frame, device pixel (2 + x, 2 + y) is picture pixel (x, y).
        const QImage shown = pane->grab().toImage();
        QCOMPARE(shown.size(), pane->size() * 2);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (shown.pixel(2 + x, 2 + y) != picture.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pane pixel %1, %2 is not the picture's").arg(x).arg(y)));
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
