// The RC transmitter of the calibration page: a body, an antenna, two switches and two sticks.

#include "metal.h"

namespace art {
namespace {

using namespace metal;

void stickWell(QPainter &p, QPointF c, QPointF knobAt)
{
    const qreal r = 15;
    QRadialGradient g(c + QPointF(0, 3), r);
    g.setColorAt(0, QColor(0x0c, 0x12, 0x19));
    g.setColorAt(1, QColor(0x24, 0x30, 0x3d));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0, 204, 204, 90), 1));
    p.drawLine(c - QPointF(r - 3, 0), c + QPointF(r - 3, 0));
    p.drawLine(c - QPointF(0, r - 3), c + QPointF(0, r - 3));
    // Arrows at the four sides show the stick's travel.
    p.setPen(Qt::NoPen);
    p.setBrush(colour::cyanBright);
    for (int k = 0; k < 4; ++k) {
        p.save();
        p.translate(c);
        p.rotate(k * 90);
        p.drawPolygon(QPolygonF({QPointF(0, -r - 5.5), QPointF(-3, -r - 2), QPointF(3, -r - 2)}));
        p.restore();
    }
    // The stick: a shaft from the centre, a knurled knob.
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb2), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, knobAt);
    QRadialGradient knob(knobAt - QPointF(1.5, 1.5), 6);
    knob.setColorAt(0, QColor(0xf0, 0xf4, 0xf8));
    knob.setColorAt(1, QColor(0x6a, 0x78, 0x86));
    p.setPen(QPen(edge, 0.9));
    p.setBrush(knob);
    p.drawEllipse(knobAt, 5.2, 5.2);
}

} // namespace

QImage rcTransmitter()
{
    QImage img = canvas(120, 80);
    QPainter p;
    begin(p, img);
    // The antenna.
    QPainterPath antenna = rounded(QRectF(57.5, 3, 5, 20), 2.5);
    p.fillPath(antenna, cylinder(QRectF(57.5, 3, 5, 20), Qt::Horizontal, QColor(0x2e, 0x38, 0x43)));
    outline(p, antenna, 0.8);
    // Switches on the shoulders.
    for (qreal x : {22.0, 92.0}) {
        const QPainterPath base = rounded(QRectF(x, 14, 6, 8), 1.5);
        p.fillPath(base, QColor(0x2a, 0x33, 0x3d));
        outline(p, base, 0.8);
        p.setPen(QPen(QColor(0xc8, 0xd2, 0xdc), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x + 3, 15), QPointF(x + (x < 60 ? 1 : 5), 9));
    }
    const QRectF r(4, 19, 112, 57);
    const QPainterPath body = rounded(r, 15);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(0x4a, 0x5d, 0x72));
    g.setColorAt(0.5, QColor(0x2a, 0x3a, 0x4c));
    g.setColorAt(1, QColor(0x17, 0x22, 0x2e));
    p.fillPath(body, g);
    rim(p, body, 70);
    outline(p, body);
    // A cyan status light between the sticks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 204, 204, 90));
    p.drawRoundedRect(QRectF(52, 27, 16, 5), 2.5, 2.5);
    p.setBrush(colour::cyanBright);
    p.drawRoundedRect(QRectF(54, 28.2, 12, 2.6), 1.3, 1.3);
    stickWell(p, QPointF(32, 50), QPointF(32, 42));
    stickWell(p, QPointF(88, 50), QPointF(94, 50));
    p.end();
    return img;
}
} // namespace art
