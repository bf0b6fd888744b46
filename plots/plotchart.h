#pragma once

// One of the live plots: three values of the telemetry over the last seconds, against seconds
// before now, with a value axis that carries their unit. The value axis either fits what is
// shown (rounded to whole steps, never narrower than a least span, so that noise does not fill
// the chart) or keeps a fixed range that suits the quantity.

#include "telemetryhistory.h"

#include <QChartView>
#include <QString>

#include <array>
#include <functional>

class CurvesOverlay;
class QLineSeries;
class QValueAxis;

class PlotChart : public QChartView
{
    Q_OBJECT

public:
    using Value = std::function<double(const TelemetrySample &)>;

    struct Curve {
        QString name;
        Value value;
    };

    struct Scale {
        double fixedLow;
        double fixedHigh;
        double leastSpan;  // the narrowest range autoscale gives
    };

    PlotChart(const QString &title, const QString &unit, const std::array<Curve, 3> &curves,
              const Scale &scale, QWidget *parent = nullptr);

    // Shows the history's samples, the newest at 0 s.
    void showHistory(const TelemetryHistory &history);
    void setAutoscale(bool on);

    // What the axes show now, for the window's tests.
    QValueAxis *valueAxis() const { return axisY; }
    QValueAxis *timeAxis() const { return axisX; }
    // The legend's entry of a curve.
    QLineSeries *series(int index) const { return lines[index]; }
    // A curve's points as drawn: seconds before now against the value.
    const QList<QPointF> &curve(int index) const;
    // The widget the curves are painted in, over the plot area.
    QWidget *curvesWidget() const;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyRange(double low, double high);

    std::array<Curve, 3> curves;
    std::array<QLineSeries *, 3> lines{};
    Scale scale;
    bool autoscale = true;
    QValueAxis *axisX = nullptr;
    QValueAxis *axisY = nullptr;
    CurvesOverlay *drawn = nullptr;
};
