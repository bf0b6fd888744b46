// The program's own icon: a stylised gimbal on a rounded dark-blue square.

#include "art.h"

#include <QDir>
#include <QPainterPathStroker>

namespace art {
namespace {

// Drawn on a 256 x 256 grid; `small` thickens lines for the 16 and 32 pixel sizes.
void appIcon(QPainter &p, bool small)
{
    const QRectF plate(6, 6, 244, 244);
    QLinearGradient bg(0, plate.top(), 0, plate.bottom());
    bg.setColorAt(0, QColor(0x26, 0x4f, 0x7c));
    bg.setColorAt(1, QColor(0x0b, 0x1b, 0x2f));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(plate, 46, 46);
    if (!small) {
        QLinearGradient gloss(0, plate.top(), 0, plate.center().y());
        gloss.setColorAt(0, QColor(255, 255, 255, 40));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawRoundedRect(plate.adjusted(3, 3, -3, -60), 43, 43);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 50), 3));
        p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 44.5, 44.5);
    }

    QLinearGradient white(0, 30, 0, 240);
    white.setColorAt(0, QColor(0xff, 0xff, 0xff));
    white.setColorAt(1, QColor(0xbc, 0xd3, 0xe4));
    QLinearGradient cyan(0, 30, 0, 240);
    cyan.setColorAt(0, QColor(0x5c, 0xf4, 0xf8));
    cyan.setColorAt(1, QColor(0x00, 0xa8, 0xba));
    const QColor dark(0x0d, 0x1f, 0x33);
    const qreal armW = small ? 24 : 18;

    QPainterPathStroker s;
    s.setWidth(armW);
    s.setCapStyle(Qt::FlatCap);
    s.setJoinStyle(Qt::RoundJoin);
    QPainterPath arms;
    arms.moveTo(124, 58);
    arms.lineTo(124, 178);
    QPainterPath roll;
    roll.moveTo(124, 58);
    roll.lineTo(182, 58);
    roll.quadTo(204, 58, 204, 80);
    roll.lineTo(204, 110);
    const QPainterPath armShape = s.createStroke(arms).united(s.createStroke(roll));

    p.setPen(Qt::NoPen);
    p.fillPath(armShape, white);
    // The handle and the yaw motor on it.
    p.fillPath(rounded(QRectF(104, 190, 40, 50), 15), white);
    p.fillPath(rounded(QRectF(94, 174, 60, 22), 8), cyan);
    // The roll motor.
    p.setBrush(cyan);
    p.drawEllipse(QPointF(124, 58), 28, 28);
    p.setBrush(dark);
    p.drawEllipse(QPointF(124, 58), small ? 10 : 12, small ? 10 : 12);
    // The camera, with a gap cut around it, and its lens.
    const QRectF body(60, 100, 128, 72);
    p.setBrush(dark);
    p.drawRoundedRect(body.adjusted(-6, -6, 6, 6), 18, 18);
    p.fillPath(rounded(body, 13), white);
    if (!small)
        p.fillPath(rounded(QRectF(74, 88, 34, 16), 5), white);
    p.setBrush(dark);
    p.drawEllipse(QPointF(124, 136), 29, 29);
    p.setBrush(cyan);
    p.drawEllipse(QPointF(124, 136), small ? 18 : 21, small ? 18 : 21);
    p.setBrush(dark);
    p.drawEllipse(QPointF(124, 136), small ? 9 : 13, small ? 9 : 13);
    if (!small) {
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(117, 129), 4.5, 4.5);
    }
    // The tilt motor on the camera's side.
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(186, 100, 36, 72), 12, 12);
    p.fillPath(rounded(QRectF(191, 104, 26, 64), 9), cyan);
    // A status light on the handle.
    if (!small) {
        p.setBrush(cyan);
        p.drawRoundedRect(QRectF(114, 208, 20, 6), 3, 3);
    }
}

QImage appIconAt(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.scale(size / 256.0, size / 256.0);
    appIcon(p, size <= 32);
    p.end();
    return img;
}
} // namespace

int drawAppIcons(const QString &iconDir)
{
    int failed = savePng(appIconAt(256), iconDir, QStringLiteral("lumk4r.png")) ? 0 : 1;
    failed += saveIco({appIconAt(16), appIconAt(32), appIconAt(48), appIconAt(256)}, iconDir,
                      QStringLiteral("lumk4r.ico")) ? 0 : 1;
    return failed;
}

int drawDesktopIcons(const QString &themeDir)
{
    // Every size the hicolor theme has a folder for, each drawn at its size, not scaled down.
    int failed = 0;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(size);
        failed += QDir().mkpath(dir) && savePng(appIconAt(size), dir, QStringLiteral("lumk4r.png")) ? 0 : 1;
    }
    return failed;
}

} // namespace art
