#include "windowshape.h"

#include <QBitmap>
#include <QPainter>

namespace WindowShape {

namespace {

QRegion paintedOver(QSize size, int radiusPx)
{
    QBitmap bitmap(size);
    bitmap.fill(Qt::color0);
    {
        QPainter painter(&bitmap);
        painter.setBrush(Qt::color1);
        painter.setPen(Qt::color1);
        painter.drawRoundedRect(bitmap.rect(), radiusPx, radiusPx, Qt::AbsoluteSize);
    }
    return QRegion(bitmap);
}

} // namespace

QRegion rounded(QSize size, int radiusPx)
{
    // A corner square wide enough for the arc and the outline's pixel beside it.
    const int cornerPx = radiusPx + 2;
    if (size.width() < 2 * cornerPx || size.height() < 2 * cornerPx)
        return paintedOver(size, radiusPx);
    // The same rounded rectangle, shrunk to its four corners: each corner's missing pixels are
    // where the window's are, moved by whole pixels.
    const QSize small(2 * cornerPx, 2 * cornerPx);
    const QRegion missing = QRegion(QRect(QPoint(0, 0), small)) - paintedOver(small, radiusPx);
    const int right = size.width() - small.width();
    const int bottom = size.height() - small.height();
    QRegion shape(QRect(QPoint(0, 0), size));
    shape -= missing & QRect(0, 0, cornerPx, cornerPx);
    shape -= (missing & QRect(cornerPx, 0, cornerPx, cornerPx)).translated(right, 0);
    shape -= (missing & QRect(0, cornerPx, cornerPx, cornerPx)).translated(0, bottom);
    shape -= (missing & QRect(cornerPx, cornerPx, cornerPx, cornerPx)).translated(right, bottom);
    return shape;
}

} // namespace WindowShape
