#include "curvepicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Far edges a hair inside the picture, so that an end cut to them falls in its last pixel.
constexpr double kEdgeInset = 1.0 / 1024.0;

enum Side { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

int sidesOutside(QPointF point, double right, double bottom)
{
    return (point.x() < 0.0 ? kLeft : 0) | (point.x() > right ? kRight : 0) | (point.y() < 0.0 ? kAbove : 0)
           | (point.y() > bottom ? kBelow : 0);
}

// Cuts the segment to the rectangle from the origin to (right, bottom) (Cohen and Sutherland):
// false if nothing of it is inside. An end moved onto an edge takes that edge's coordinate
// exactly, so that a point many orders of magnitude off the picture still cuts where it should.
bool clipSegment(QPointF &from, QPointF &to, double right, double bottom)
{
    int fromSides = sidesOutside(from, right, bottom);
    int toSides = sidesOutside(to, right, bottom);
    // Each pass puts one end on one more edge; four edges per end are as many as there are.
    for (int pass = 0; pass < 8; ++pass) {
        if ((fromSides | toSides) == 0)
            return true;
        if (fromSides & toSides)
            return false;
        const bool movingFrom = fromSides != 0;
        QPointF &end = movingFrom ? from : to;
        const int sides = movingFrom ? fromSides : toSides;
        const double dx = to.x() - from.x();
        const double dy = to.y() - from.y();
        if (sides & (kAbove | kBelow)) {
            const double edge = sides & kAbove ? 0.0 : bottom;
            end = QPointF(from.x() + dx * (edge - from.y()) / dy, edge);
        } else {
            const double edge = sides & kLeft ? 0.0 : right;
            end = QPointF(edge, from.y() + dy * (edge - from.x()) / dx);
        }
        (movingFrom ? fromSides : toSides) = sidesOutside(end, right, bottom);
    }
    return (fromSides | toSides) == 0;
}

} // namespace

void CurvePicture::begin(QSize size, QColor background)
{
    if (picture.size() != size)
        picture = QImage(size, QImage::Format_RGB32);
    picture.fill(background);
    pixels = picture.isNull() ? nullptr : reinterpret_cast<QRgb *>(picture.bits());
    pixelsPerRow = picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    width = picture.width();
    height = picture.height();
}

void CurvePicture::fillRow(int y, QColor colour)
{
    if (!pixels || y < 0 || y >= height)
        return;
    QRgb *row = pixels + y * pixelsPerRow;
    std::fill(row, row + width, colour.rgb());
}

void CurvePicture::fillColumn(int x, QColor colour)
{
    if (!pixels || x < 0 || x >= width)
        return;
    const QRgb rgb = colour.rgb();
    for (int y = 0; y < height; ++y)
        pixels[y * pixelsPerRow + x] = rgb;
}

bool CurvePicture::contains(QPointF point) const
{
    // False for a point that is not a number, too.
    return point.x() >= 0.0 && point.x() < width && point.y() >= 0.0 && point.y() < height;
}

void CurvePicture::drawPolyline(const QPointF *points, qsizetype count, QColor colour)
{
    if (count < 2 || !pixels)
        return;
    const QRgb rgb = colour.rgb();
    // Nearly every segment of a live plot lies inside the picture: those go straight to the
    // walk, the rest are cut to the picture first.
    bool lastInside = contains(points[0]);
    for (qsizetype i = 1; i < count; ++i) {
        const bool inside = contains(points[i]);
        if (inside && lastInside)
            walk(int(points[i - 1].x()), int(points[i - 1].y()), int(points[i].x()), int(points[i].y()), rgb);
        else
            drawSegment(points[i - 1], points[i], rgb);
        lastInside = inside;
    }
}

void CurvePicture::drawSegment(QPointF from, QPointF to, QRgb colour)
{
    // A point far off the picture costs no more than one on it; a point that is not a number
    // draws nothing.
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y()))
        return;
    if (!clipSegment(from, to, width - kEdgeInset, height - kEdgeInset))
        return;
    // Rounding may leave an end a hair outside.
    const auto column = [this](double x) { return std::clamp(int(std::floor(x)), 0, width - 1); };
    const auto row = [this](double y) { return std::clamp(int(std::floor(y)), 0, height - 1); };
    walk(column(from.x()), row(from.y()), column(to.x()), row(to.y()), colour);
}

void CurvePicture::walk(int x0, int y0, int x1, int y1, QRgb colour)
{
    // Bresenham's walk from one end to the other, both ends included and both on the picture:
    // the next segment starts on this one's last pixel, which is set twice to the same colour.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const qsizetype stepRow = y0 < y1 ? pixelsPerRow : -pixelsPerRow;
    int error = dx + dy;
    QRgb *pixel = pixels + y0 * pixelsPerRow + x0;
    QRgb *const last = pixels + y1 * pixelsPerRow + x1;
    for (;;) {
        *pixel = colour;
        if (pixel == last)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            pixel += stepX;
        }
        if (twice <= dx) {
            error += dx;
            pixel += stepRow;
        }
    }
}
