#include "curvesitem.h"

#include "telemetryhistory.h"

#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <QPen>

namespace {

constexpr double kSpanSeconds = TelemetryHistory::kDefaultSpanMs / 1000.0;

} // namespace

CurvesItem::CurvesItem(QChart *chart, const std::array<QLineSeries *, 3> &series)
    : QGraphicsItem(chart)
    , chart(chart)
    , series(series)
{
    // Above the grid, below the legend.
    setZValue(chart->zValue() + 1);
}

void CurvesItem::setCurves(const std::array<QList<QPointF>, 3> &points, double lowValue, double highValue)
{
    data = points;
    low = lowValue;
    high = highValue;
    map();
}

void CurvesItem::relayout()
{
    map();
}

void CurvesItem::map()
{
    const QRectF plot = chart->plotArea();
    if (plot != area) {
        prepareGeometryChange();
        area = plot;
    }
    const double xScale = area.width() / kSpanSeconds;
    const double yScale = high > low ? area.height() / (high - low) : 0.0;
    for (size_t curve = 0; curve < data.size(); ++curve) {
        QPolygonF &line = lines[curve];
        line.resize(data[curve].size());
        for (qsizetype i = 0; i < data[curve].size(); ++i) {
            const QPointF &p = data[curve][i];
            line[i] = QPointF(area.right() + p.x() * xScale, area.bottom() - (p.y() - low) * yScale);
        }
    }
    update();
}

QRectF CurvesItem::boundingRect() const
{
    return area;
}

void CurvesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setClipRect(area);
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (size_t curve = 0; curve < lines.size(); ++curve) {
        if (lines[curve].size() < 2)
            continue;
        QPen pen(series[curve]->color());
        pen.setWidth(1);
        painter->setPen(pen);
        painter->drawPolyline(lines[curve]);
    }
}
