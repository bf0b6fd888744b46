#pragma once

// An opaque picture of a plot area drawn pixel by pixel: a background, one-pixel grid rows and
// columns, and one-pixel polylines. The raster paint engine strokes each segment of a polyline
// through a general line routine that costs some hundreds of instructions before it sets its
// first pixel; a live plot's curves are hundreds of segments a pixel or two long, 60 times a
// second, so most of the plots' time went there. Here a segment costs little more than its
// pixels. The picture is then copied onto the window in one piece.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

class CurvePicture
{
public:
    // Starts a new picture of this size, in device pixels, filled with the background.
    void begin(QSize size, QColor background);
    const QImage &image() const { return picture; }

    // A grid line one pixel wide through the row or column, in the picture's own pixels.
    void fillRow(int y, QColor colour);
    void fillColumn(int x, QColor colour);
    // Joins the points, which are in the picture's coordinates (pixel x covers x to x + 1),
    // with one-pixel lines that set every pixel they pass through once. Whatever falls outside
    // the picture is left out.
    void drawPolyline(const QPointF *points, qsizetype count, QColor colour);

private:
    bool contains(QPointF point) const;
    void drawSegment(QPointF from, QPointF to, QRgb colour);
    void walk(int x0, int y0, int x1, int y1, QRgb colour);

    QImage picture;
    QRgb *pixels = nullptr;  // the picture's, taken once it is no longer shared
    qsizetype pixelsPerRow = 0;
    int width = 0;
    int height = 0;
};
