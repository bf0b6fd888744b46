#include "curvesitem.h"

#include "telemetryhistory.h"

#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <QPaintDevice>
#include <QPen>
#include <QWidget>

#include <cmath>

namespace {

constexpr double kSpanSeconds = TelemetryHistory::kDefaultSpanMs / 1000.0;
const QColor kGridColour(0xd6, 0xd6, 0xd6);

} // namespace

CurvesItem::CurvesItem(QChart *chart, const std::array<QLineSeries *, 3> &series, int valueTicks, int timeTicks)
    : QGraphicsItem(chart)
    , chart(chart)
    , series(series)
    , valueTicks(valueTicks)
    , timeTicks(timeTicks)
{
    // Above the grid, below the legend.
    setZValue(chart->zValue() + 1);
}

void CurvesItem::showFilled(double lowValue, double highValue)
{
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
        // The grid at the axes' ticks, which are evenly spread over the plot area.
        // A one-pixel line falls on the pixel row or column its coordinate lies in.
        grid.clear();
        for (int tick = 0; tick < valueTicks; ++tick) {
            const double y = std::floor(area.top() + area.height() * tick / (valueTicks - 1));
            grid.append(QRectF(area.left(), y, area.width(), 1.0));
        }
        for (int tick = 0; tick < timeTicks; ++tick) {
            const double x = std::floor(area.left() + area.width() * tick / (timeTicks - 1));
            grid.append(QRectF(x, area.top(), 1.0, area.height()));
        }
    }
    const double xScale = area.width() / kSpanSeconds;
    const double yScale = high > low ? area.height() / (high - low) : 0.0;
    for (size_t curve = 0; curve < data.size(); ++curve) {
        // Through plain pointers: indexing a list that is not const checks whether it is shared
        // at every point.
        const QList<QPointF> &values = data[curve];
        QPolygonF &line = lines[curve];
        line.resize(values.size());
        const QPointF *in = values.constData();
        QPointF *out = line.data();
        const double right = area.right();
        const double bottom = area.bottom();
        for (qsizetype i = 0; i < values.size(); ++i)
            out[i] = QPointF(right + in[i].x() * xScale, bottom - (in[i].y() - low) * yScale);
    }
    update();
}

QRectF CurvesItem::boundingRect() const
{
    // Clear of the axis lines and ticks on the plot area's edges, so that a redraw of the curves
    // does not redraw them as well: the view widens what it repaints by a pixel or two on every
    // side, and repaints every item that reaches into that.
    return area.adjusted(3, 3, -3, -3);
}

void CurvesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    // On the window's own pixels, unscaled, as the view normally paints: one picture. Scaled or
    // rotated, the painter draws the lines.
    const QPaintDevice *device = painter->device();
    if (painter->worldTransform().type() <= QTransform::TxTranslate && device && device->devicePixelRatio() == 1) {
        const QColor background = widget ? widget->palette().color(QPalette::Base) : QColor(Qt::white);
        paintPicture(painter, background);
        return;
    }
    // The view does not save the painter's state around items (PlotChart asks it not to).
    painter->save();
    painter->setClipRect(boundingRect());
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(boundingRect(), widget ? widget->palette().color(QPalette::Base) : QColor(Qt::white));
    for (const QRectF &line : grid)
        painter->fillRect(line, kGridColour);
    for (size_t curve = 0; curve < lines.size(); ++curve) {
        if (lines[curve].size() < 2)
            continue;
        QPen pen(series[curve]->color());
        pen.setWidth(1);
        painter->setPen(pen);
        painter->drawPolyline(lines[curve]);
    }
    painter->restore();
}

void CurvesItem::paintPicture(QPainter *painter, const QColor &background)
{
    // The whole pixels inside the bounds, where the window has them.
    const QPointF shift(painter->worldTransform().dx(), painter->worldTransform().dy());
    const QRectF bounds = boundingRect().translated(shift);
    const QPoint origin(int(std::ceil(bounds.left())), int(std::ceil(bounds.top())));
    const QSize size(int(std::floor(bounds.right())) - origin.x(), int(std::floor(bounds.bottom())) - origin.y());
    if (size.isEmpty())
        return;
    // The picture of the last paint, when it was made for the same place: its curves are drawn
    // over in the background, which costs their pixels only, and the grid laid again. Otherwise
    // the whole picture starts afresh.
    const bool samePlace = picture.image().size() == size && drawnShift == shift && drawnOrigin == origin
                           && drawnBackground == background && drawnGrid == grid;
    if (samePlace) {
        for (const QPolygonF &placed : onPicture)
            picture.drawPolyline(placed.constData(), placed.size(), background);
    } else {
        picture.begin(size, background);
        drawnShift = shift;
        drawnOrigin = origin;
        drawnBackground = background;
        drawnGrid = grid;
    }
    for (const QRectF &line : grid) {
        if (line.height() == 1.0)
            picture.fillRow(int(std::floor(line.top() + shift.y())) - origin.y(), kGridColour);
        else
            picture.fillColumn(int(std::floor(line.left() + shift.x())) - origin.x(), kGridColour);
    }
    const QPointF toPicture = shift - QPointF(origin);
    for (size_t curve = 0; curve < lines.size(); ++curve) {
        QPolygonF &placed = onPicture[curve];
        const QPolygonF &line = lines[curve];
        placed.resize(line.size());
        const QPointF *in = line.constData();
        QPointF *out = placed.data();
        for (qsizetype i = 0; i < line.size(); ++i)
            out[i] = in[i] + toPicture;
        picture.drawPolyline(placed.constData(), placed.size(), series[curve]->color());
    }
    painter->drawImage(QPointF(origin) - shift, picture.image());
}
