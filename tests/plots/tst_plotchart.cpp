// One live plot drawn again and again: each picture shows the history it was given and nothing
// of the ones before, exactly as a chart that draws that history once, also after a resize; the
// chart around the curves keeps its background and is not painted again when only the curves
// change.

#include "plotchart.h"
#include "telemetryhistory.h"

#include <QApplication>
#include <QImage>
#include <QLineSeries>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr qint64 kStepMs = 50;
const QSize kChartSize(700, 260);

std::unique_ptr<PlotChart> makeChart()
{
    const std::array<PlotChart::Curve, 3> curves{{
        {QStringLiteral("Roll"), [](const TelemetrySample &s) { return double(s.roll); }},
        {QStringLiteral("Tilt"), [](const TelemetrySample &s) { return double(s.tilt); }},
        {QStringLiteral("Pan"), [](const TelemetrySample &s) { return double(s.pan); }},
    }};
    auto chart = std::make_unique<PlotChart>(QStringLiteral("Attitude"), QStringLiteral("Angle (degree)"), curves,
                                             PlotChart::Scale{-100.0, 100.0, 10.0});
    chart->setAutoscale(false);
    chart->resize(kChartSize);
    return chart;
}

// A history of this many steps from the start, each curve a wave of its own.
TelemetryHistory history(qint64 startMs, int steps, double level)
{
    TelemetryHistory kept;
    for (int i = 0; i < steps; ++i) {
        TelemetrySample sample;
        sample.timeMs = startMs + i * kStepMs;
        sample.roll = float(level + 40.0 * std::sin(i * 0.07));
        sample.tilt = float(level + 30.0 * std::cos(i * 0.19));
        sample.pan = float(level - 60.0 + 5.0 * (i % 7));
        kept.append(sample);
    }
    return kept;
}

int pixelsOfColour(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class TestPlotChart : public QObject
{
    Q_OBJECT

private slots:
    void redrawnChartEqualsOneDrawnOnce_data();
    void redrawnChartEqualsOneDrawnOnce();
    void aroundTheCurvesIsTheBackground();
    void resizedChartEqualsOneDrawnAtThatSize();
    void aRefreshRepaintsTheCurvesAlone();
};

void TestPlotChart::redrawnChartEqualsOneDrawnOnce_data()
{
    QTest::addColumn<int>("redraws");
    QTest::addColumn<double>("finalLevel");
    QTest::newRow("time goes on") << 40 << 0.0;
    QTest::newRow("the curves move elsewhere") << 5 << -30.0;
    QTest::newRow("one redraw") << 1 << 20.0;
}

void TestPlotChart::redrawnChartEqualsOneDrawnOnce()
{
    QFETCH(int, redraws);
    QFETCH(double, finalLevel);
    // The same place on the same kind of device at every picture, as the window's own repaints.
    auto redrawn = makeChart();
    for (int i = 0; i < redraws; ++i) {
        redrawn->showHistory(history(i * kStepMs, 300 + i, i % 2 ? 50.0 : 0.0));
        (void)redrawn->grab();
    }
    const TelemetryHistory last = history(redraws * kStepMs, 420, finalLevel);
    redrawn->showHistory(last);
    const QImage seen = redrawn->grab().toImage();

    auto once = makeChart();
    once->showHistory(last);
    const QImage expected = once->grab().toImage();
    QCOMPARE(seen.size(), expected.size());
    QVERIFY2(seen == expected, "the chart drawn again differs from one that drew its history once");
    // And the curves are there at all.
    QVERIFY(pixelsOfColour(seen, once->series(0)->color()) > 100);
}

void TestPlotChart::aroundTheCurvesIsTheBackground()
{
    auto chart = makeChart();
    chart->showHistory(history(0, 400, 0.0));
    (void)chart->grab();
    chart->showHistory(history(kStepMs, 400, 0.0));
    const QImage image = chart->grab().toImage();
    // The margins of the chart, left of the value axis's labels and under the time axis's
    // title, are the background and nothing else.
    for (const QRect &margin : {QRect(0, 0, 6, image.height()), QRect(0, image.height() - 3, image.width(), 3)}) {
        for (int y = margin.top(); y <= margin.bottom(); ++y) {
            for (int x = margin.left(); x <= margin.right(); ++x)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
        }
    }
}

void TestPlotChart::resizedChartEqualsOneDrawnAtThatSize()
{
    auto resized = makeChart();
    resized->showHistory(history(0, 400, 0.0));
    (void)resized->grab();
    const QSize larger = kChartSize + QSize(140, 90);
    resized->resize(larger);
    const QImage seen = resized->grab().toImage();

    auto once = makeChart();
    once->resize(larger);
    once->showHistory(history(0, 400, 0.0));
    const QImage expected = once->grab().toImage();
    QCOMPARE(seen.size(), expected.size());
    QVERIFY2(seen == expected, "the resized chart differs from one drawn at that size");
}

// Counts the paints a widget gets.
class PaintCount : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void TestPlotChart::aRefreshRepaintsTheCurvesAlone()
{
    // New values within the same axis range change the curves only; the axes, their labels and
    // the legend are not painted again.
    auto chart = makeChart();
    chart->show();
    QVERIFY2(QTest::qWaitForWindowExposed(chart.get()), "the chart was not shown");
    chart->showHistory(history(0, 400, 0.0));
    QTRY_VERIFY2(chart->curvesWidget()->isVisible(), "the curves are not shown");
    QCoreApplication::processEvents();
    PaintCount view;
    PaintCount curves;
    chart->viewport()->installEventFilter(&view);
    chart->curvesWidget()->installEventFilter(&curves);
    for (int i = 1; i <= 3; ++i) {
        chart->showHistory(history(i * kStepMs, 400, 0.0));
        QTRY_COMPARE(curves.paints, i);
    }
    QCOMPARE(view.paints, 0);
}

QTEST_MAIN(TestPlotChart)
#include "tst_plotchart.moc"
