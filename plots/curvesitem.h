#pragma once

// The three curves of a live plot and its grid, drawn into the chart's plot area as plain
// one-pixel lines. The chart's own line series rebuild an outline of every line for the pointer
// on each change, and its grid lines one of theirs at every repaint, which at 20 changes a
// second of 600 points costs several per cent of a core; the series stay in the chart, empty,
// for the legend and the colours.

#include "curvepicture.h"

#include <QGraphicsItem>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <array>

class QChart;
class QLineSeries;

class CurvesItem : public QGraphicsItem
{
public:
    CurvesItem(QChart *chart, const std::array<QLineSeries *, 3> &series, int valueTicks, int timeTicks);

    // The curves' points, seconds before now against the value, filled in place and then drawn
    // with showFilled() between these value limits.
    std::array<QList<QPointF>, 3> &pointsToFill() { return data; }
    void showFilled(double low, double high);
    const QList<QPointF> &points(int curve) const { return data[curve]; }
    // The plot area moved or changed its size.
    void relayout();

    QRectF boundingRect() const override;
    // What paint() covers with opaque pixels: all of the bounds, but for their edges' part
    // pixels.
    QRectF coveredRect() const { return boundingRect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void map();
    // Draws the area as one picture, on a painter that only moves what it paints.
    void paintPicture(QPainter *painter, const QColor &background);

    QChart *chart;
    std::array<QLineSeries *, 3> series;
    std::array<QList<QPointF>, 3> data;
    std::array<QPolygonF, 3> lines;
    double low = 0;
    double high = 1;
    QRectF area;
    int valueTicks;
    int timeTicks;
    // One pixel wide rows and columns: a filled rectangle costs a fraction of a line drawn
    // through the stroker, and covers the same pixels as a one-pixel line at that place.
    QList<QRectF> grid;
    CurvePicture picture;
    // Where the picture was made for, and the lines it holds, in its pixels.
    QPointF drawnShift;
    QPoint drawnOrigin;
    QColor drawnBackground;
    QList<QRectF> drawnGrid;  // a grid that moved within the same bounds leaves its old lines
    std::array<QPolygonF, 3> onPicture;
};
