#include "curvesoverlay.h"

#include "telemetryhistory.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSpanSeconds = TelemetryHistory::kDefaultSpanMs / 1000.0;
const QColor kGridColour(0xd6, 0xd6, 0xd6);
// Clear of the axis lines and ticks on the plot area's edges, which the chart draws.
constexpr double kEdgeClearancePx = 3;

} // namespace

CurvesOverlay::CurvesOverlay(QChartView *view, QChart *chart, const std::array<QLineSeries *, 3> &series,
                             int valueTicks, int timeTicks)
    : QWidget(view->viewport())
    , view(view)
    , chart(chart)
    , series(series)
    , valueTicks(valueTicks)
    , timeTicks(timeTicks)
{
    // Every pixel is painted here, so nothing under it is; the pointer belongs to the chart.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void CurvesOverlay::showFilled(double lowValue, double highValue)
{
    low = lowValue;
    high = highValue;
    map();
}

void CurvesOverlay::relayout()
{
    map();
}

void CurvesOverlay::map()
{
    const QRectF plot = view->viewportTransform().mapRect(chart->mapRectToScene(chart->plotArea()));
    if (plot != area) {
        area = plot;
        // The whole pixels inside the plot area, clear of its edges.
        const QRectF inside = area.adjusted(kEdgeClearancePx, kEdgeClearancePx, -kEdgeClearancePx, -kEdgeClearancePx);
        const QPoint origin(int(std::ceil(inside.left())), int(std::ceil(inside.top())));
        const QPoint end(int(std::floor(inside.right())), int(std::floor(inside.bottom())));
        setGeometry(QRect(origin, QSize(std::max(0, end.x() - origin.x()), std::max(0, end.y() - origin.y()))));
        // The grid at the axes' ticks, which are evenly spread over the plot area. A one-pixel
        // line falls on the pixel row or column its coordinate lies in.
        grid.clear();
        for (int tick = 0; tick < valueTicks; ++tick) {
            const int y = int(std::floor(area.top() + area.height() * tick / (valueTicks - 1))) - origin.y();
            grid.append(QRect(0, y, width(), 1));
        }
        for (int tick = 0; tick < timeTicks; ++tick) {
            const int x = int(std::floor(area.left() + area.width() * tick / (timeTicks - 1))) - origin.x();
            grid.append(QRect(x, 0, 1, height()));
        }
    }
    const double xScale = area.width() / kSpanSeconds;
    const double yScale = high > low ? area.height() / (high - low) : 0.0;
    const double right = area.right() - x();
    const double bottom = area.bottom() - y();
    for (size_t curve = 0; curve < data.size(); ++curve) {
        // Through plain pointers: indexing a list that is not const checks whether it is shared
        // at every point.
        const QList<QPointF> &values = data[curve];
        QPolygonF &line = lines[curve];
        line.resize(values.size());
        const QPointF *in = values.constData();
        QPointF *out = line.data();
        for (qsizetype i = 0; i < values.size(); ++i)
            out[i] = QPointF(right + in[i].x() * xScale, bottom - (in[i].y() - low) * yScale);
    }
    update();
}

void CurvesOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = parentWidget()->palette().color(QPalette::Base);
    // On the window's own pixels, one picture; on a scaled screen the painter draws the lines.
    if (devicePixelRatioF() == 1.0)
        paintPicture(painter, background);
    else
        paintLines(painter, background);
}

void CurvesOverlay::paintLines(QPainter &painter, const QColor &background)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), background);
    for (const QRect &line : grid)
        painter.fillRect(line, kGridColour);
    for (size_t curve = 0; curve < lines.size(); ++curve) {
        if (lines[curve].size() < 2)
            continue;
        QPen pen(series[curve]->color());
        pen.setWidth(1);
        painter.setPen(pen);
        painter.drawPolyline(lines[curve]);
    }
    pictureHoldsLines = false;
}

void CurvesOverlay::paintPicture(QPainter &painter, const QColor &background)
{
    if (size().isEmpty())
        return;
    // The picture of the last paint, when it was made for the same size: its curves are drawn
    // over in the background, which costs their pixels only, and the grid laid again. Otherwise
    // the whole picture starts afresh.
    const bool sameGround = pictureHoldsLines && picture.image().size() == size() && drawnBackground == background
                            && drawnGrid == grid;
    if (sameGround) {
        for (const QPolygonF &placed : onPicture)
            picture.drawPolyline(placed.constData(), placed.size(), background);
    } else {
        picture.begin(size(), background);
        drawnBackground = background;
        drawnGrid = grid;
    }
    for (const QRect &line : grid) {
        if (line.height() == 1)
            picture.fillRow(line.top(), kGridColour);
        else
            picture.fillColumn(line.left(), kGridColour);
    }
    for (size_t curve = 0; curve < lines.size(); ++curve) {
        // Copied into a polygon of the picture's own, so that neither allocates at a refresh.
        QPolygonF &placed = onPicture[curve];
        placed.resize(lines[curve].size());
        std::copy(lines[curve].cbegin(), lines[curve].cend(), placed.begin());
        picture.drawPolyline(lines[curve].constData(), lines[curve].size(), series[curve]->color());
    }
    pictureHoldsLines = true;
    painter.drawImage(QPoint(0, 0), picture.image());
}
