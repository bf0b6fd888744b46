// The plots' picture, pixel by pixel: a line sets every pixel it passes through and nothing else,
// whatever of it lies off the picture is left out, a point that is not a number draws nothing,
// and grid rows and columns fill their pixels.

#include "curvepicture.h"

#include <QList>
#include <QTest>

#include <limits>

namespace {

const QColor kBackground(Qt::white);
const QColor kInk(Qt::black);

// The picture as rows of '#' (not the background) and '.', one line per row.
QString drawing(const QImage &image)
{
    QString text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            text += image.pixel(x, y) == kBackground.rgb() ? u'.' : u'#';
        text += u'\n';
    }
    return text;
}

QString rows(std::initializer_list<const char *> lines)
{
    QString text;
    for (const char *line : lines)
        text += QLatin1String(line) + u'\n';
    return text;
}

} // namespace

class TestCurvePicture : public QObject
{
    Q_OBJECT

private slots:
    void polyline_data();
    void polyline();
    void offThePictureCostsNothingAndDrawsNothingOutside();
    void gridRowsAndColumns();
    void reusedPictureStartsFromTheBackground();
};

void TestCurvePicture::polyline_data()
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("expected");

    QTest::newRow("horizontal") << QList<QPointF>{{0.5, 1.5}, {4.5, 1.5}}
                                << rows({"......", "#####.", "......", "......"});
    QTest::newRow("vertical") << QList<QPointF>{{2.2, 0.1}, {2.9, 3.9}}
                              << rows({"..#...", "..#...", "..#...", "..#..."});
    QTest::newRow("diagonal, right to left") << QList<QPointF>{{3.5, 0.5}, {0.5, 3.5}}
                                             << rows({"...#..", "..#...", ".#....", "#....."});
    QTest::newRow("steep, joined to the next") << QList<QPointF>{{0.5, 0.5}, {1.5, 3.5}, {5.5, 3.5}}
                                               << rows({"#.....", "#.....", ".#....", ".#####"});
    QTest::newRow("through both sides") << QList<QPointF>{{-40.0, 2.5}, {90.0, 2.5}}
                                        << rows({"......", "......", "######", "......"});
    // Pixel x covers x to x + 1: the far edges are the first coordinates off the picture.
    QTest::newRow("ends exactly on the far edges") << QList<QPointF>{{0.0, 0.0}, {6.0, 0.0}, {3.0, 4.0}}
                                                   << rows({"######", "....#.", "....#.", "...#.."});
    QTest::newRow("along the far edge") << QList<QPointF>{{6.0, 0.0}, {6.0, 4.0}, {0.0, 4.0}}
                                        << rows({"......", "......", "......", "......"});
    QTest::newRow("from far above into the picture") << QList<QPointF>{{1.5, -1e12}, {1.5, 1.5}}
                                                     << rows({".#....", ".#....", "......", "......"});
    QTest::newRow("wholly below") << QList<QPointF>{{-3.0, 9.0}, {20.0, 4.0}}
                                  << rows({"......", "......", "......", "......"});
    QTest::newRow("not a number breaks the line") << QList<QPointF>{{0.5, 0.5}, {2.5, 0.5}, {nan, 2.0}, {3.5, 3.5}, {5.5, 3.5}}
                                                  << rows({"###...", "......", "......", "...###"});
    QTest::newRow("an infinite point draws nothing") << QList<QPointF>{{0.5, 2.5}, {inf, 2.5}, {-inf, 0.5}}
                                                     << rows({"......", "......", "......", "......"});
    QTest::newRow("a single point is no line") << QList<QPointF>{{2.5, 2.5}}
                                               << rows({"......", "......", "......", "......"});
}

void TestCurvePicture::polyline()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, expected);
    CurvePicture picture;
    picture.begin(QSize(6, 4), kBackground);
    picture.drawPolyline(points.constData(), points.size(), kInk);
    QCOMPARE(drawing(picture.image()), expected);
}

void TestCurvePicture::offThePictureCostsNothingAndDrawsNothingOutside()
{
    // A curve scaled far beyond the picture crosses it once; the walk stays on the picture.
    CurvePicture picture;
    picture.begin(QSize(6, 4), kBackground);
    const QList<QPointF> points{{-1e15, 1.5}, {1e15, 1.5}, {3.5, -1e300}, {3.5, 1e300}, {-1e6, -1e6}, {1e6, 1e6}};
    picture.drawPolyline(points.constData(), points.size(), kInk);
    QCOMPARE(drawing(picture.image()), rows({"#..#..", "######", "..##..", "...#.."}));
}

void TestCurvePicture::gridRowsAndColumns()
{
    CurvePicture picture;
    picture.begin(QSize(6, 4), kBackground);
    picture.fillRow(3, kInk);
    picture.fillColumn(0, kInk);
    picture.fillRow(4, kInk);      // below the picture: nothing
    picture.fillColumn(-1, kInk);  // left of it: nothing
    QCOMPARE(drawing(picture.image()), rows({"#.....", "#.....", "#.....", "######"}));
    QCOMPARE(picture.image().pixel(0, 0), kInk.rgb());
}

void TestCurvePicture::reusedPictureStartsFromTheBackground()
{
    CurvePicture picture;
    picture.begin(QSize(6, 4), kBackground);
    picture.fillRow(1, kInk);
    picture.begin(QSize(6, 4), kBackground);
    QCOMPARE(drawing(picture.image()), rows({"......", "......", "......", "......"}));
    picture.begin(QSize(3, 2), kBackground);
    QCOMPARE(picture.image().size(), QSize(3, 2));
    picture.begin(QSize(0, 0), kBackground);
    const QList<QPointF> points{{0.0, 0.0}, {1.0, 1.0}};
    picture.drawPolyline(points.constData(), points.size(), kInk);  // an empty picture takes nothing
    QVERIFY(picture.image().isNull() || picture.image().size().isEmpty());
}

QTEST_GUILESS_MAIN(TestCurvePicture)
#include "tst_curvepicture.moc"
