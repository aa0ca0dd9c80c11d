// Classic line drawing: the end pixel left out, and lines that run far outside the picture
// (a curve read from a file with points far beyond full scale) drawn inside it as the straight
// line they are, in time that does not depend on how far outside they run.

#include "tests/support/WindowTestMain.h"

#include "ui/ClassicLines.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

using namespace kalvitone;

namespace {

// The set pixels of a 20 by 60 picture after drawing from `from` to each point of `to`.
QList<QPoint> drawn(QPoint from, const QList<QPoint>& to)
{
    QImage picture(20, 60, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::green);
        ClassicLines lines(painter);
        lines.moveTo(from);
        for (const QPoint& p : to)
            lines.lineTo(p);
    }
    QList<QPoint> set;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != QColor(Qt::black).rgb())
                set.append(QPoint(x, y));
    return set;
}

// A 20 by 60 picture that keeps nothing but a count of the pixels filled on it, also those
// outside it. Past `Runaway` pixels the test ends at once: a line stepped through the millions of
// rows it runs outside would otherwise keep the test busy for minutes.
class CountingPicture : public QPaintDevice {
public:
    static constexpr qint64 Runaway = 100000;

    QPaintEngine* paintEngine() const override { return &engine_; }
    qint64 pixels() const { return engine_.pixels; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 20;
        case PdmHeight: return 60;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                pixels += qint64(rects[i].width()) * rects[i].height();
            if (pixels > Runaway)
                qFatal("a line filled more than %lld pixels: it is stepped outside the picture", Runaway);
        }
        qint64 pixels = 0;
    };
    mutable Engine engine_;
};

// The pixels filled, inside the picture or not, to draw from `from` to `to`.
qint64 pixelsFilled(QPoint from, QPoint to)
{
    CountingPicture picture;
    {
        QPainter painter(&picture);
        painter.setPen(Qt::green);
        ClassicLines lines(painter);
        lines.moveTo(from);
        lines.lineTo(to);
    }
    return picture.pixels();
}

QList<QPoint> column(int x, int fromY, int toY)
{
    QList<QPoint> points;
    for (int y = fromY; y <= toY; ++y)
        points.append(QPoint(x, y));
    return points;
}

} // namespace

class ClassicLinesTest : public QObject {
    Q_OBJECT
private slots:
    void linesInsideThePicture();
    void linesFarOutsideThePicture_data();
    void linesFarOutsideThePicture();
    void aSteepLineFromFarAwayKeepsItsCourse();
};

void ClassicLinesTest::linesInsideThePicture()
{
    // The start pixel is drawn, the end pixel left out, in either direction.
    QCOMPARE(drawn(QPoint(1, 1), {QPoint(4, 1)}), (QList<QPoint> {{1, 1}, {2, 1}, {3, 1}}));
    QCOMPARE(drawn(QPoint(4, 1), {QPoint(1, 1)}), (QList<QPoint> {{2, 1}, {3, 1}, {4, 1}}));
    // A chain draws each joint once.
    QCOMPARE(drawn(QPoint(2, 2), {QPoint(2, 4), QPoint(4, 4)}),
             (QList<QPoint> {{2, 2}, {2, 3}, {2, 4}, {3, 4}}));
}

void ClassicLinesTest::linesFarOutsideThePicture_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("expected");
    QTest::newRow("down from far above") << QPoint(5, -20000000) << QPoint(5, 10) << column(5, 0, 9);
    QTest::newRow("up from far below") << QPoint(5, 30000000) << QPoint(5, 50) << column(5, 51, 59);
    QTest::newRow("from inside to far above") << QPoint(7, 30) << QPoint(7, -2000000000) << column(7, 0, 30);
    QTest::newRow("across the whole picture")
        << QPoint(3, -900000000) << QPoint(3, 900000000) << column(3, 0, 59);
    QTest::newRow("wholly above") << QPoint(-3000000, -20000000) << QPoint(3000000, -10000000)
                                  << QList<QPoint> {};
    QTest::newRow("wholly to the right")
        << QPoint(40000000, 5) << QPoint(50000000, -5000000) << QList<QPoint> {};
}

void ClassicLinesTest::linesFarOutsideThePicture()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, expected);
    // The work is bounded by the picture: a line is stepped within a few pixels of it at most.
    QVERIFY(pixelsFilled(from, to) <= 20 + 60);
    QCOMPARE(drawn(from, {to}), expected);
}

void ClassicLinesTest::aSteepLineFromFarAwayKeepsItsCourse()
{
    // From (0, -6000000) to (19, 60): inside the picture the line has only just left x = 18, so
    // every row shows one pixel within a pixel of the true line.
    const QPoint from(0, -6000000), to(19, 60);
    QVERIFY(pixelsFilled(from, to) <= 20 + 60);
    const QList<QPoint> set = drawn(from, {to});
    QCOMPARE(set.size(), 60);
    for (const QPoint& p : set) {
        const double trueX = from.x() + double(to.x() - from.x()) * (p.y() - from.y()) / (to.y() - from.y());
        QVERIFY2(std::abs(p.x() - trueX) <= 1.0, qPrintable(QString("pixel %1,%2").arg(p.x()).arg(p.y())));
    }
}

KALVITONE_WINDOW_TEST_MAIN(ClassicLinesTest)
#include "ClassicLinesTest.moc"
