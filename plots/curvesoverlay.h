#pragma once

// The three curves of a live plot and its grid, as a widget of their own laid over the chart's
// plot area and drawn as plain one-pixel lines. The chart's own line series rebuild an outline
// of every line for the pointer on each change, and its grid lines one of theirs at every
// repaint; and anything the chart view repaints goes through its scene, which asks every item
// beside it where it is. At 20 changes a second of 600 points that costs several per cent of a
// core. This widget repaints alone: the chart around it is repainted only when it changes. The
// series stay in the chart, empty, for the legend and the colours.

#include "curvepicture.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <array>

class QChart;
class QChartView;
class QLineSeries;

class CurvesOverlay : public QWidget
{
    Q_OBJECT

public:
    // A child of the view's viewport, over the chart's plot area.
    CurvesOverlay(QChartView *view, QChart *chart, const std::array<QLineSeries *, 3> &series, int valueTicks,
                  int timeTicks);

    // The curves' points, seconds before now against the value, filled in place and then drawn
    // with showFilled() between these value limits.
    std::array<QList<QPointF>, 3> &pointsToFill() { return data; }
    void showFilled(double low, double high);
    const QList<QPointF> &points(int curve) const { return data[curve]; }
    // The plot area or the view moved or changed its size.
    void relayout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void map();
    // Draws the area as one picture, kept from one paint to the next.
    void paintPicture(QPainter &painter, const QColor &background);
    void paintLines(QPainter &painter, const QColor &background);

    QChartView *view;
    QChart *chart;
    std::array<QLineSeries *, 3> series;
    std::array<QList<QPointF>, 3> data;
    // The curves and the grid in this widget's pixels.
    std::array<QPolygonF, 3> lines;
    double low = 0;
    double high = 1;
    QRectF area;  // the plot area in the viewport's coordinates
    int valueTicks;
    int timeTicks;
    // One pixel wide rows and columns: a filled rectangle costs a fraction of a line drawn
    // through the stroker, and covers the same pixels as a one-pixel line at that place.
    QList<QRect> grid;
    CurvePicture picture;
    // What the picture was made with, and the lines it holds.
    QColor drawnBackground;
    QList<QRect> drawnGrid;  // a grid that moved within the same size leaves its old lines
    std::array<QPolygonF, 3> onPicture;
    bool pictureHoldsLines = false;
};
