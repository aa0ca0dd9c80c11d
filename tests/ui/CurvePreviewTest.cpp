// The preview pane: its picture pixel by pixel for constant tables (where every pixel is
// known), the point positions of a varying curve, the frame around the picture, and the two
// effects of constructing and destroying a pane on the engine.

#include "tests/support/RecordingServices.h"
#include "tests/support/WindowTestMain.h"

#include "engine/LevelCurve.h"
#include "model/SoundParameters.h"
#include "program/RenderSound.h"
#include "ui/CurvePreview.h"

#include <QtTest>

#include <memory>

using namespace kalvitone;

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);

CurveTable constantTable(int32_t periodic, int32_t unipolar, int32_t value)
{
    CurveTable table;
    table.init(periodic, unipolar);
    table.values.fill(value);
    return table;
}

// The rows of `picture` as text, one character a pixel ('.' black, 'r' red, 'g' green), for
// failure messages that show where the pictures differ.
QString describeRow(const QImage& picture, int y)
{
    QString text;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        text += pixel == Black ? '.' : pixel == Red ? 'r' : pixel == Green ? 'g' : '?';
    }
    return text;
}

} // namespace

class CurvePreviewTest : public QObject {
    Q_OBJECT
private slots:
    void pictureOfConstantTable_data();
    void pictureOfConstantTable();
    void eachPointStartsItsLine_data();
    void eachPointStartsItsLine();
    void paneShowsPictureInsideItsFrame();
    void constructionAndDestructionActOnTheEngine();
};

void CurvePreviewTest::pictureOfConstantTable_data()
{
    QTest::addColumn<int>("paneWidth");
    QTest::addColumn<int>("paneHeight");
    QTest::addColumn<int>("periodic");
    QTest::addColumn<int>("unipolar");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("redRow"); // -1: no centre line
    QTest::addColumn<int>("greenRow");
    QTest::addColumn<int>("greenLastX"); // the last green pixel of the row

    // The main window's wave pane is 129 x 65 pixels: plotWidth 126, plotHeight 61 (odd), so a
    // signed zero line lies one row below the centre line (32 under 31). The periodic curve
    // closes at x = plotWidth, which its last line leaves out: green stops at 125 and the
    // centre line's last pixel, 126, stays red.
    QTest::newRow("signed zeros, odd height") << 129 << 65 << 1 << 0 << 0 << 31 << 32 << 125;
    // plotHeight 62 (even): the zero line covers the centre line, all but its last pixel.
    QTest::newRow("signed zeros, even height") << 129 << 66 << 1 << 0 << 0 << 32 << 32 << 125;
    // Signed full scale: plotHeight - plotHeight/2 - (plotHeight/2 - 1) + 1 = 2.
    QTest::newRow("signed top") << 129 << 66 << 1 << 0 << 32768 << 32 << 2 << 125;
    // Open unipolar zeros lie along the bottom row, plotHeight + 1, with no centre line, and
    // run to the right edge (the last point is at plotWidth + 1, just outside the picture).
    QTest::newRow("unipolar zeros") << 126 << 65 << 0 << 1 << 0 << -1 << 62 << 123;
    // Unipolar full scale: row plotHeight - plotHeight + 1 = 1.
    QTest::newRow("unipolar top") << 126 << 65 << 0 << 1 << 32768 << -1 << 1 << 123;
}

void CurvePreviewTest::pictureOfConstantTable()
{
    QFETCH(int, paneWidth);
    QFETCH(int, paneHeight);
    QFETCH(int, periodic);
    QFETCH(int, unipolar);
    QFETCH(int, value);
    QFETCH(int, redRow);
    QFETCH(int, greenRow);
    QFETCH(int, greenLastX);

    CurveTable table = constantTable(periodic, unipolar, value);
    CCurvePreview pane;
    pane.resize(paneWidth, paneHeight);
    pane.table = &table;
    const QImage picture = pane.renderPicture();

    QCOMPARE(pane.plotWidth, paneWidth - 3);
    QCOMPARE(pane.plotHeight, paneHeight - 4);
    QCOMPARE(picture.size(), QSize(pane.plotWidth + 1, pane.plotHeight + 2));

    // Expected: black; the centre line from x = 1 to plotWidth (its end point is left out);
    // the green line from x = 1 to greenLastX, drawn over the red.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QRgb expected = Black;
            if (y == redRow && x >= 1)
                expected = Red;
            if (y == greenRow && x >= 1 && x <= greenLastX)
                expected = Green;
            if (picture.pixel(x, y) != expected)
                QFAIL(qPrintable(
                    QString("pixel (%1, %2); row %2 is %3").arg(x).arg(y).arg(describeRow(picture, y))));
        }
    }
}

void CurvePreviewTest::eachPointStartsItsLine_data()
{
    QTest::addColumn<int>("periodic");
    QTest::addColumn<int>("unipolar");
    QTest::newRow("periodic signed") << 1 << 0;
    QTest::newRow("open unipolar") << 0 << 1;
}

void CurvePreviewTest::eachPointStartsItsLine()
{
    QFETCH(int, periodic);
    QFETCH(int, unipolar);
    CurveTable table;
    table.init(periodic, unipolar);
    for (int32_t i = 0; i < CurvePointCount; ++i)
        table.values[i] = unipolar ? i * 512 : (i % 2 ? 20000 : -20000) + i * 100;

    CCurvePreview pane;
    pane.resize(129, 65);
    pane.table = &table;
    const QImage picture = pane.renderPicture();
    // Every line starts on its point: point i at x = i * plotWidth / steps + 1 (steps 64 for a
    // periodic table, 63 for an open one), row plotY + 1. The last point of an open curve is
    // outside the picture, so it is left out here.
    const int steps = periodic ? 64 : 63;
    for (int32_t i = 0; i < CurvePointCount - 1; ++i) {
        const int x = i * pane.plotWidth / steps + 1;
        const int y = table.plotY(i, CurvePointCount, pane.plotHeight) + 1;
        QVERIFY2(picture.pixel(x, y) == Green,
                 qPrintable(QString("point %1 at (%2, %3)").arg(i).arg(x).arg(y)));
    }
    // Column 0 never holds the curve.
    for (int y = 0; y < picture.height(); ++y)
        QVERIFY(picture.pixel(0, y) != Green);
}

void CurvePreviewTest::paneShowsPictureInsideItsFrame()
{
    CurveTable table = constantTable(1, 0, 0);
    CCurvePreview pane;
    pane.resize(129, 65);
    pane.table = &table;
    const QImage shown = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = pane.renderPicture();
    QCOMPARE(shown.copy(1, 1, picture.width(), picture.height()), picture);
    const QRgb grey = qRgb(128, 128, 128);
    for (int x = 0; x < shown.width(); ++x) {
        QCOMPARE(shown.pixel(x, 0), grey);
        QCOMPARE(shown.pixel(x, shown.height() - 1), grey);
    }

    // Without a table the picture is black only.
    pane.table = nullptr;
    const QImage empty = pane.renderPicture();
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            QCOMPARE(empty.pixel(x, y), Black);
}

void CurvePreviewTest::constructionAndDestructionActOnTheEngine()
{
    testing::RecordingServices services;
    auto first = std::make_unique<CCurvePreview>();

    soundParameters.resetToDefaults();
    soundParameters.loopOn = 1;
    renderSound(RenderMode::Play);
    QVERIFY(lastImage);
    const size_t playsBefore = services.plays().size();

    // A pane built while a sound loops leaves the sound alone.
    auto second = std::make_unique<CCurvePreview>();
    QCOMPARE(services.plays().size(), playsBefore);

    // The first destruction stops the sound, then frees the image; the second only stops.
    first.reset();
    QCOMPARE(services.plays().size(), playsBefore + 1);
    QVERIFY(services.plays().back().image == nullptr);
    QVERIFY(!lastImage);
    second.reset();
    QCOMPARE(services.plays().size(), playsBefore + 2);
    QVERIFY(services.plays().back().image == nullptr);
    soundParameters.loopOn = 0;
}

KALVITONE_WINDOW_TEST_MAIN(CurvePreviewTest)
#include "CurvePreviewTest.moc"
