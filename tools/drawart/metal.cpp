/*
 * Shading helpers that give flat vector shapes a metallic look, shared by the product pictures.
 * Callers typically fill a shape, lay a rim highlight over it and finish with an outline. Apart
 * from groundShadow, the painting helpers don't restore the pen and brush they set, so callers
 * must choose their own afterwards.
 */
#include "metal.h"

#include <algorithm>

namespace art::metal {

QLinearGradient cylinder(const QRectF &r, Qt::Orientation across, const QColor &base)
{
    // The gradient uses absolute coordinates, so r must be the rectangle being filled. For a
    // handle from x = 47 to 69, the brightest line falls near 51.8.
    QLinearGradient g = across == Qt::Horizontal ? QLinearGradient(r.left(), 0, r.right(), 0)
                                                 : QLinearGradient(0, r.top(), 0, r.bottom());
    g.setColorAt(0.0, base.darker(150));
    g.setColorAt(0.22, base.lighter(175));
    g.setColorAt(0.38, base.lighter(130));
    g.setColorAt(0.72, base);
    g.setColorAt(1.0, base.darker(230));
    return g;
}

void rim(QPainter &p, const QPainterPath &shape, int alpha, qreal d)
{
    // Subtracting a copy shifted by d leaves a thin sliver, on the upper left edges when d is
    // positive.
    p.fillPath(shape.subtracted(shape.translated(d, d)), QColor(255, 255, 255, alpha));
}

void outline(QPainter &p, const QPainterPath &shape, qreal w)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
}

QPainterPath disc(QPointF c, qreal r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

void glass(QPainter &p, QPointF c, qreal rx, qreal ry)
{
    // The larger radius sizes the gradient, so a narrow lens seen from the side still shades over
    // its full height.
    QRadialGradient g(c + QPointF(-rx * 0.3, -ry * 0.3), std::max(rx, ry) * 1.3);
    g.setColorAt(0, QColor(0x5a, 0xd8, 0xf0));
    g.setColorAt(0.35, QColor(0x1b, 0x4e, 0x7a));
    g.setColorAt(1, QColor(0x07, 0x12, 0x22));
    p.setPen(QPen(QColor(0x05, 0x0a, 0x10), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(c + QPointF(-rx * 0.35, -ry * 0.4), rx * 0.18, ry * 0.14);
}

void groundShadow(QPainter &p, QPointF c, qreal rx, qreal ry)
{
    p.save();
    p.translate(c);
    // Squashing the painter turns the round gradient into an ellipse that fades evenly to its
    // edge; rx must not be zero.
    p.scale(1, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, QColor(0, 0, 0, 70));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

} // namespace art::metal
