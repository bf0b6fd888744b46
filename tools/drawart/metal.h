// Materials shared by the product pictures: dark metal, rims, outlines, glass, shadows.
#pragma once

#include "art.h"

namespace art::metal {

inline const QColor steel{0x3b, 0x48, 0x57};
inline const QColor edge{0x0a, 0x10, 0x16};

// Shading of a cylinder, running along `across` (perpendicular to the cylinder's axis).
QLinearGradient cylinder(const QRectF &r, Qt::Orientation across, const QColor &base);

// A light rim along the upper-left edge of a shape.
void rim(QPainter &p, const QPainterPath &shape, int alpha = 80, qreal d = 1.1);

// A dark outline around a shape.
void outline(QPainter &p, const QPainterPath &shape, qreal w = 0.9);

QPainterPath disc(QPointF c, qreal r);

// Lens glass: dark blue with a cyan depth and a highlight.
void glass(QPainter &p, QPointF c, qreal rx, qreal ry);

// A soft elliptical shadow on the ground.
void groundShadow(QPainter &p, QPointF c, qreal rx, qreal ry);

} // namespace art::metal
