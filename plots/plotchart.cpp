#include "plotchart.h"

#include "curvesoverlay.h"

#include <QChart>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QPen>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kValueTicks = 5;
constexpr int kTimeTicks = 7;
constexpr double kMarginShare = 0.1;

// The first round step (1, 2 or 5 times a power of ten) at or above a value.
double roundStepFrom(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power * (1.0 + 1e-9))
            return factor * power;
    }
    return 10.0 * power;
}

} // namespace

PlotChart::PlotChart(const QString &title, const QString &unit, const std::array<Curve, 3> &curves,
                     const Scale &scale, QWidget *parent)
    : QChartView(parent)
    , curves(curves)
    , scale(scale)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));

    axisX = new QValueAxis(chart);
    axisX->setTitleText(tr("Time (s)"));
    axisX->setRange(-double(TelemetryHistory::kDefaultSpanMs) / 1000.0, 0.0);
    axisX->setTickCount(kTimeTicks);
    axisX->setLabelFormat(QStringLiteral("%d"));
    axisY = new QValueAxis(chart);
    axisY->setTitleText(unit);
    axisY->setTickCount(kValueTicks);
    axisY->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // Hairline axis lines: a line item with a wider pen works out its outline, through the path
    // stroker, whenever the view asks where it is, which is at every repaint beside it. After
    // addAxis(), which gives the axes the theme's pens.
    for (QValueAxis *axis : {axisX, axisY}) {
        QPen pen = axis->linePen();
        pen.setWidth(0);
        axis->setLinePen(pen);
    }

    for (size_t i = 0; i < curves.size(); ++i) {
        auto *line = new QLineSeries(chart);
        line->setName(curves[i].name);
        chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
        lines[i] = line;
    }
    axisX->setGridLineVisible(false);
    axisY->setGridLineVisible(false);
    // The view made a chart of its own when it was built; handing it ours gives that one back
    // to us, so it goes.
    QChart *const initial = QChartView::chart();
    setChart(chart);
    delete initial;
    drawn = new CurvesOverlay(this, chart, lines, kValueTicks, kTimeTicks);
    connect(chart, &QChart::plotAreaChanged, this, [this] { drawn->relayout(); });
    applyRange(scale.fixedLow, scale.fixedHigh);
    setMinimumHeight(160);
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    // The view fills what it repaints around the curves, whose widget covers all of its own
    // area; not the chart's background, nor the viewport's fill under all of it.
    chart->setBackgroundVisible(false);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(white);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotChart::drawBackground(QPainter *painter, const QRectF &rect)
{
    const QRect covered = mapToScene(drawn->geometry()).boundingRect().toAlignedRect().adjusted(1, 1, -1, -1);
    const QRegion around = QRegion(rect.toAlignedRect()).subtracted(QRegion(covered));
    const QColor background = viewport()->palette().color(QPalette::Base);
    for (const QRect &part : around)
        painter->fillRect(part, background);
}

void PlotChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // The chart has its new size and the scene its new rectangle only now.
    drawn->relayout();
}

const QList<QPointF> &PlotChart::curve(int index) const
{
    return drawn->points(index);
}

QWidget *PlotChart::curvesWidget() const
{
    return drawn;
}

void PlotChart::setAutoscale(bool on)
{
    autoscale = on;
    if (!autoscale)
        applyRange(scale.fixedLow, scale.fixedHigh);
}

void PlotChart::showHistory(const TelemetryHistory &history)
{
    const auto &samples = history.samples();
    const qint64 now = history.latestTimeMs();
    double low = 0;
    double high = 0;
    bool any = false;
    // Filled in place, so that the lists keep their memory from one refresh to the next.
    std::array<QList<QPointF>, 3> &points = drawn->pointsToFill();
    const qsizetype count = qsizetype(samples.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        points[i].resize(count);
        QPointF *out = points[i].data();
        for (const TelemetrySample &sample : samples) {
            const double value = curves[i].value(sample);
            *out++ = QPointF(double(sample.timeMs - now) / 1000.0, value);
            low = any ? std::min(low, value) : value;
            high = any ? std::max(high, value) : value;
            any = true;
        }
    }
    if (autoscale && any) {
        const double margin = std::max((high - low) * kMarginShare, 0.0);
        low -= margin;
        high += margin;
        if (high - low < scale.leastSpan) {
            const double middle = (low + high) / 2.0;
            low = middle - scale.leastSpan / 2.0;
            high = middle + scale.leastSpan / 2.0;
        }
        // Four whole round steps, so that the ticks fall on round numbers and the axis changes
        // only now and then.
        const int steps = kValueTicks - 1;
        double step = roundStepFrom((high - low) / steps);
        double first = std::floor(low / step) * step;
        while (first + steps * step < high) {
            step = roundStepFrom(step * 1.01);
            first = std::floor(low / step) * step;
        }
        applyRange(first, first + steps * step);
    }
    drawn->showFilled(axisY->min(), axisY->max());
}

void PlotChart::applyRange(double low, double high)
{
    if (axisY->min() != low || axisY->max() != high)
        axisY->setRange(low, high);
}
