// The product pictures: the three-axis handheld gimbal from the side and from the front, and
// the loading page.

#include "metal.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

namespace art {
namespace {

using namespace metal;

// A bent arm of the gimbal along a centre line.
void arm(QPainter &p, const QPainterPath &centre, qreal width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::FlatCap);
    s.setJoinStyle(Qt::RoundJoin);
    const QPainterPath shape = s.createStroke(centre).simplified();
    const QRectF b = shape.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, QColor(0x5e, 0x70, 0x83));
    g.setColorAt(0.5, QColor(0x2c, 0x37, 0x43));
    g.setColorAt(1, QColor(0x1a, 0x22, 0x2b));
    p.fillPath(shape, g);
    rim(p, shape, 90);
    // A cyan inlay along the arm.
    p.save();
    p.setClipPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 204, 204, 70), 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(centre);
    p.setPen(QPen(colour::cyanBright, 1.1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(centre);
    p.restore();
    outline(p, shape);
}

// A motor seen along its axis: a round housing with a cyan ring.
void motorFace(QPainter &p, QPointF c, qreal r)
{
    const QPainterPath outer = disc(c, r);
    QRadialGradient g(c + QPointF(-r / 3, -r / 3), r * 1.5);
    g.setColorAt(0, QColor(0x71, 0x83, 0x96));
    g.setColorAt(0.5, QColor(0x2e, 0x39, 0x45));
    g.setColorAt(1, QColor(0x12, 0x18, 0x1f));
    p.fillPath(outer, g);
    rim(p, outer, 90);
    outline(p, outer);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 204, 204, 70), 3.2));
    p.drawEllipse(c, r * 0.74, r * 0.74);
    p.setPen(QPen(colour::cyanBright, 1.3));
    p.drawEllipse(c, r * 0.74, r * 0.74);
    const QPainterPath cap = disc(c, r * 0.5);
    QLinearGradient cg(c - QPointF(r / 2, r / 2), c + QPointF(r / 2, r / 2));
    cg.setColorAt(0, QColor(0x5a, 0x69, 0x7a));
    cg.setColorAt(1, QColor(0x18, 0x1f, 0x27));
    p.fillPath(cap, cg);
    outline(p, cap, 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc9, 0xd4, 0xde));
    for (int k = 0; k < 3; ++k) {
        const qreal a = qDegreesToRadians(90.0 + k * 120);
        p.drawEllipse(c + QPointF(std::cos(a), -std::sin(a)) * r * 0.31, r * 0.06 + 0.3,
                      r * 0.06 + 0.3);
    }
}

// A motor seen from the side: a short cylinder with a cyan band. `across` is the direction
// the shading runs (perpendicular to the motor's axis).
void motorSide(QPainter &p, const QRectF &r, Qt::Orientation across)
{
    const QPainterPath body = rounded(r, 3);
    p.fillPath(body, cylinder(r, across, steel));
    p.save();
    p.setClipPath(body);
    if (across == Qt::Horizontal) {
        // The axis is vertical: the band runs across, the top face shows as an ellipse.
        p.fillRect(QRectF(r.left(), r.center().y() - 0.8, r.width(), 1.6), colour::cyanBright);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(r.left() + 1, r.top() - 2.5, r.width() - 2, 5.5));
    } else {
        p.fillRect(QRectF(r.center().x() - 0.8, r.top(), 1.6, r.height()), colour::cyanBright);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(r.right() - 3, r.top() + 1, 5.5, r.height() - 2));
    }
    p.restore();
    outline(p, body);
}

// The handle, upright, with a grip, a joystick and a status light.
void handle(QPainter &p, const QRectF &r)
{
    const QPainterPath body = rounded(r, r.width() * 0.42);
    p.fillPath(body, cylinder(r, Qt::Horizontal, QColor(0x33, 0x3c, 0x46)));
    p.save();
    p.setClipPath(body);
    // Rubber grip rings on the lower part.
    for (qreal y = r.top() + r.height() * 0.45; y < r.bottom() - 3; y += 3.2) {
        p.fillRect(QRectF(r.left(), y, r.width(), 1), QColor(0, 0, 0, 90));
        p.fillRect(QRectF(r.left(), y + 1, r.width(), 0.8), QColor(255, 255, 255, 26));
    }
    p.restore();
    rim(p, body, 60);
    outline(p, body);
    const qreal cx = r.center().x();
    // Joystick.
    const QPointF stick(cx, r.top() + r.width() * 0.55);
    p.setPen(QPen(edge, 0.8));
    p.setBrush(QColor(0x1a, 0x20, 0x27));
    p.drawEllipse(stick, r.width() * 0.24, r.width() * 0.24);
    QRadialGradient knob(stick - QPointF(1, 1), r.width() * 0.2);
    knob.setColorAt(0, QColor(0x9a, 0xa8, 0xb6));
    knob.setColorAt(1, QColor(0x3a, 0x45, 0x52));
    p.setBrush(knob);
    p.drawEllipse(stick, r.width() * 0.14, r.width() * 0.14);
    // Status light.
    const QRectF led(cx - r.width() * 0.2, stick.y() + r.width() * 0.42, r.width() * 0.4, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 204, 204, 80));
    p.drawRoundedRect(led.adjusted(-1.2, -1.2, 1.2, 1.2), 2, 2);
    p.setBrush(colour::cyanBright);
    p.drawRoundedRect(led, 1.2, 1.2);
}

// The camera's body: dark, with a rim and a top plate.
QPainterPath cameraBody(QPainter &p, const QRectF &r)
{
    const QPainterPath body = rounded(r, 4);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(0x3f, 0x45, 0x4d));
    g.setColorAt(0.15, QColor(0x2c, 0x31, 0x37));
    g.setColorAt(1, QColor(0x15, 0x18, 0x1c));
    p.fillPath(body, g);
    rim(p, body, 70);
    outline(p, body);
    return body;
}
// The model's name on a small dark plate, readable on light and dark backgrounds alike.
void label(QPainter &p, const QPointF &bottomRight)
{
    const QFont f = boldFont(12);
    const QString text = QStringLiteral("K-4R");
    const QFontMetricsF fm(f);
    const qreal w = std::ceil(fm.horizontalAdvance(text)) + 14, h = 19;
    const QRectF plate(bottomRight.x() - w + 0.5, bottomRight.y() - h + 0.5, w - 1, h - 1);
    QLinearGradient g(0, plate.top(), 0, plate.bottom());
    g.setColorAt(0, QColor(0x3a, 0x57, 0x75));
    g.setColorAt(1, QColor(0x1b, 0x2b, 0x3d));
    p.setBrush(g);
    p.setPen(QPen(edge, 1));
    p.drawRoundedRect(plate, 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 204, 204, 170), 1));
    p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 3, 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(plate, Qt::AlignCenter, text);
}

// ---- the gimbal ---------------------------------------------------------------------------

// From the side, in a 220 x 130 box: handle on the left, the arms rising over to the camera,
// whose lens points right.
void gimbalSide(QPainter &p, bool withLabel)
{
    groundShadow(p, QPointF(58, 126), 26, 3.5);
    handle(p, QRectF(47, 74, 22, 52));

    QPainterPath yawArm;
    yawArm.moveTo(58, 66);
    yawArm.lineTo(58, 33);
    yawArm.quadTo(58, 21, 70, 21);
    yawArm.lineTo(104, 21);
    arm(p, yawArm, 10);
    motorSide(p, QRectF(44, 60, 28, 16), Qt::Horizontal);

    // The camera, held by the tilt motor on its side.
    const QRectF body(124, 55, 60, 37);
    cameraBody(p, body);
    const QPainterPath grip = rounded(QRectF(119, 60, 12, 32), 5);
    p.fillPath(grip, cylinder(QRectF(119, 60, 12, 32), Qt::Horizontal, QColor(0x2a, 0x2f, 0x35)));
    outline(p, grip);
    const QPainterPath shoe = rounded(QRectF(138, 50, 20, 6), 1.5);
    p.fillPath(shoe, QColor(0x30, 0x36, 0x3d));
    outline(p, shoe, 0.8);
    const QRectF barrel(184, 59, 20, 30);
    const QPainterPath barrelPath = rounded(barrel, 2);
    p.fillPath(barrelPath, cylinder(barrel, Qt::Vertical, QColor(0x2a, 0x30, 0x36)));
    p.save();
    p.setClipPath(barrelPath);
    for (qreal x = 188; x < 198; x += 2.2)
        p.fillRect(QRectF(x, barrel.top(), 1, barrel.height()), QColor(0, 0, 0, 110));
    p.fillRect(QRectF(199, barrel.top(), 1.4, barrel.height()), QColor(0, 204, 204, 200));
    p.restore();
    outline(p, barrelPath);
    glass(p, QPointF(204, 74), 4, 13);

    QPainterPath rollArm;
    rollArm.moveTo(110, 22);
    rollArm.lineTo(149, 22);
    rollArm.quadTo(160, 22, 160, 33);
    rollArm.lineTo(160, 68);
    arm(p, rollArm, 9);
    motorFace(p, QPointF(108, 22), 13);
    motorFace(p, QPointF(160, 73), 12);

    if (withLabel)
        label(p, QPointF(214, 125));
}

// From the front: the camera faces the viewer, the roll motor behind it, the tilt motor on
// its right, the handle below.
void gimbalFront(QPainter &p, bool withLabel)
{
    p.save();
    p.translate(-8, 0);
    groundShadow(p, QPointF(100, 126), 28, 3.5);

    QPainterPath pole;
    pole.moveTo(100, 20);
    pole.lineTo(100, 80);
    arm(p, pole, 10);
    QPainterPath rollArm;
    rollArm.moveTo(104, 19);
    rollArm.lineTo(139, 19);
    rollArm.quadTo(150, 19, 150, 30);
    rollArm.lineTo(150, 40);
    arm(p, rollArm, 9);
    motorFace(p, QPointF(100, 19), 12);

    handle(p, QRectF(89, 88, 22, 38));
    motorSide(p, QRectF(86, 75, 28, 15), Qt::Horizontal);

    const QRectF body(62, 31, 78, 36);
    cameraBody(p, body);
    const QPainterPath finder = rounded(QRectF(68, 26, 22, 7), 2);
    p.fillPath(finder, QColor(0x2e, 0x34, 0x3b));
    outline(p, finder, 0.8);
    // The lens: a metal ring, a knurled ring, the glass.
    const QPointF lc(100, 49);
    QRadialGradient ring(lc - QPointF(5, 5), 20);
    ring.setColorAt(0, QColor(0x8c, 0x9a, 0xa8));
    ring.setColorAt(1, QColor(0x25, 0x2c, 0x34));
    p.setPen(QPen(edge, 0.9));
    p.setBrush(ring);
    p.drawEllipse(lc, 16, 16);
    p.setBrush(QColor(0x14, 0x18, 0x1d));
    p.drawEllipse(lc, 13, 13);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour::cyanBright, 1.1));
    p.drawEllipse(lc, 11.3, 11.3);
    glass(p, lc, 9.5, 9.5);
    // A grip on the camera's left and a shutter button.
    const QPainterPath grip = rounded(QRectF(58, 35, 10, 32), 4);
    p.fillPath(grip, cylinder(QRectF(58, 35, 10, 32), Qt::Horizontal, QColor(0x2a, 0x2f, 0x35)));
    outline(p, grip);

    motorSide(p, QRectF(139, 33, 15, 30), Qt::Vertical);
    p.restore();

    if (withLabel)
        label(p, QPointF(214, 125));
}

QImage productPicture(bool side)
{
    QImage img = canvas(220, 130);
    QPainter p;
    begin(p, img);
    if (side)
        gimbalSide(p, true);
    else
        gimbalFront(p, true);
    p.end();
    return img;
}

// ---- the loading page ---------------------------------------------------------------------

QImage loadingPage()
{
    const int w = 850, h = 438;
    QImage img = canvas(w, h, true);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, QColor(0xe2, 0xe8, 0xef));
    g.setColorAt(0.28, colour::pageLight);
    g.setColorAt(0.72, QColor(0xee, 0xf2, 0xf6));
    g.setColorAt(1.0, QColor(0xe2, 0xe8, 0xef));
    p.fillRect(img.rect(), g);
    QRadialGradient light(QPointF(270, 200), 300);
    light.setColorAt(0, QColor(255, 255, 255, 200));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), light);
    // Faint rings behind the gimbal, like its axes turning.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(0, 102, 204, 20 - i * 4), 2));
        p.drawEllipse(QPointF(270, 205), 130.0 + i * 34, 130.0 + i * 34);
    }
    p.setPen(QPen(QColor(0, 204, 204, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(270 - 164, 205 - 164, 328, 328), 20 * 16, 70 * 16);
    p.drawArc(QRectF(270 - 164, 205 - 164, 328, 328), 200 * 16, 70 * 16);

    p.save();
    p.translate(270 - 126 * 2.2, 205 - 67 * 2.2);
    p.scale(2.2, 2.2);
    gimbalSide(p, false);
    p.restore();

    QFont f = boldFont(58);
    p.setFont(f);
    const QString name = QStringLiteral("LUM K-4R");
    const QFontMetricsF fm(f);
    const qreal tw = fm.horizontalAdvance(name);
    const qreal cx = 640, baseline = 212;
    QLinearGradient ink(0, baseline - fm.ascent(), 0, baseline);
    ink.setColorAt(0, QColor(0x2c, 0x48, 0x66));
    ink.setColorAt(1, QColor(0x14, 0x24, 0x36));
    QPainterPath text;
    text.addText(QPointF(cx - tw / 2, baseline), f, name);
    p.fillPath(text.translated(0, 2), QColor(255, 255, 255, 200));
    p.fillPath(text, ink);

    QLinearGradient bar(cx - tw / 2, 0, cx + tw / 2, 0);
    bar.setColorAt(0, QColor(0, 204, 204, 0));
    bar.setColorAt(0.5, colour::cyan);
    bar.setColorAt(1, QColor(0, 204, 204, 0));
    p.fillRect(QRectF(cx - tw / 2, baseline + 16, tw, 3), bar);

    // A row of dots fading in turn: the page is loading.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const qreal k = (i + 1) / 7.0;
        p.setBrush(QColor(0, 0xa8, 0xc0, int(40 + 215 * k * k)));
        p.drawEllipse(QPointF(cx - 54 + i * 18, baseline + 52), 3.0 + 1.6 * k, 3.0 + 1.6 * k);
    }
    p.end();
    return img;
}

} // namespace

int drawGimbals(const QString &outDir)
{
    PngFolder png(outDir);
    png(productPicture(true), "K_4R.png");
    png(productPicture(false), "K4R-TW.png");
    png(loadingPage(), "loadingpage.png");
    png(rcTransmitter(), "rc_calib.png");
    return png.failed();
}

} // namespace art
