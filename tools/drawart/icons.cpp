// The tool bar's page icons (bright glyphs with cyan accents and a soft shadow, for the dark
// tool bar), the refresh button's icon and the check mark.

#include "art.h"

#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <vector>

namespace art {
namespace {

// The glyph functions below give their coordinates as plain numbers in a 50-pixel box centred on
// (25, 25). Changing this alone would resize the canvas without scaling the drawings.
constexpr int kIcon = 50;

// Pieces are painted in vector order, so a later one lies on top and only its gap can cut into
// earlier ones. The defaults let {path} stand for a plain white piece; {path, false, true} is
// white with a gap.
struct Piece {
    QPainterPath path;
    bool accent = false;   // cyan rather than white
    bool gap = false;      // clears a thin gap around itself first, to stand off what is behind
};

QImage renderIcon(const std::vector<Piece> &pieces)
{
    // The glyph gets its own transparent layer because clearing a gap must erase only the pieces
    // below it. Done on the final image, it would also punch holes in the shadow.
    QImage layer = canvas(kIcon, kIcon);
    QPainter p;
    begin(p, layer);
    // Both gradients run in icon coordinates, not per piece, so pieces at the same height share
    // the same shade and the whole glyph looks lit from above.
    QLinearGradient white(0, 6, 0, 44);
    white.setColorAt(0, QColor(0xff, 0xff, 0xff));
    white.setColorAt(1, QColor(0xc2, 0xd8, 0xe6));
    QLinearGradient cyan(0, 8, 0, 42);
    cyan.setColorAt(0, QColor(0x5c, 0xf4, 0xf8));
    cyan.setColorAt(1, QColor(0x00, 0xb0, 0xc0));
    for (const Piece &piece : pieces) {
        if (piece.gap) {
            QPainterPathStroker s;
            // The stroke is centred on the outline, so a width of 5 clears 2.5 pixels outside the
            // piece.
            s.setWidth(5);
            s.setJoinStyle(Qt::RoundJoin);
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            // In Clear mode the colour has no effect; the fill only marks which pixels to erase.
            // The restore brings normal painting back before the piece itself is filled.
            p.fillPath(s.createStroke(piece.path).united(piece.path), Qt::black);
            p.restore();
        }
        p.fillPath(piece.path, piece.accent ? QBrush(cyan) : QBrush(white));
    }
    // The painter must leave the layer before it can begin on the output image. The shadow is made
    // from the finished layer, gaps included, and goes down first so that the glyph covers it.
    p.end();

    QImage out = canvas(kIcon, kIcon);
    begin(p, out);
    p.drawImage(QPointF(0, 1.5), softShadow(layer, 5, QColor(0, 8, 16, 200)));
    p.drawImage(0, 0, layer);
    p.end();
    return out;
}

QPainterPath rrect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    return rounded(QRectF(x, y, w, h), r);
}

QPainterPath circle(QPointF c, qreal r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QImage viewIcon()
{
    std::vector<Piece> pieces;
    // Each track's centre x pairs with the centre y of its knob. The first knob covers y 27 to 35,
    // and its gap breaks the track from 24.5 to 37.5.
    const qreal xs[3] = {13, 25, 37}, knobs[3] = {31, 17, 25};
    QPainterPath tracks;
    for (qreal x : xs)
        tracks.addRoundedRect(QRectF(x - 2, 6, 4, 38), 2, 2);
    pieces.push_back({tracks});
    for (int i = 0; i < 3; ++i)
        pieces.push_back({rrect(xs[i] - 6, knobs[i] - 4, 12, 8, 2.5), true, true});
    return renderIcon(pieces);
}

QImage basicIcon()
{
    std::vector<Piece> pieces;
    QPainterPath ticks;
    // Even ticks are 6 high and odd ones 4, giving long, short, long, short, long from x = 8 to x
    // = 40.
    for (int i = 0; i <= 4; ++i)
        ticks.addRoundedRect(QRectF(8 + i * 8, 35, 2, i % 2 ? 4 : 6), 1, 1);
    pieces.push_back({ticks});
    pieces.push_back({rrect(26, 21.5, 19, 5, 2.5)});
    pieces.push_back({rrect(5, 21.5, 24, 5, 2.5), true});
    // The two bars overlap between x = 26 and 29. This knob's gap clears a radius of 9.3 around
    // (30, 24), which removes that join. The cyan dot after it has no gap, since one would cut a
    // ring out of the knob.
    pieces.push_back({circle(QPointF(30, 24), 6.8), false, true});
    pieces.push_back({circle(QPointF(30, 24), 2.6), true});
    return renderIcon(pieces);
}

QImage toolsIcon()
{
    // The wrench, upright about the origin, then laid along the rising diagonal.
    QPainterPath wrench = circle(QPointF(0, -11), 8.5);
    wrench.addRoundedRect(QRectF(-3.2, -6, 6.4, 26), 3.2, 3.2);
    // Head and handle overlap, and under the path's default odd-even fill the overlap would be a
    // hole. Simplifying merges them into one outline before the jaw is cut.
    wrench = wrench.simplified();
    QPainterPath jaw;
    // The slot starts at y = -24, above the head's top at -19.5, so the jaw is open at the end.
    jaw.addRoundedRect(QRectF(-3.2, -24, 6.4, 13.5), 1.6, 1.6);
    wrench = wrench.subtracted(jaw).subtracted(circle(QPointF(0, 16), 1.6));
    QTransform toWrench;
    // Qt applies the last call first: the shape turns about its own origin, then moves to the
    // icon's centre. With y pointing down, +45 leans the head to the upper right.
    toWrench.translate(25, 25);
    toWrench.rotate(45);
    wrench = toWrench.map(wrench);

    // The screwdriver, tip up, then laid along the falling diagonal.
    QPainterPath shaft;
    shaft.moveTo(-1.8, 0);
    shaft.lineTo(-1.8, -16);
    shaft.lineTo(-2.8, -18);
    shaft.lineTo(-2.8, -21);
    shaft.lineTo(2.8, -21);
    shaft.lineTo(2.8, -18);
    shaft.lineTo(1.8, -16);
    shaft.lineTo(1.8, 0);
    shaft.closeSubpath();
    shaft.addRoundedRect(QRectF(-3.4, -1, 6.8, 4), 1, 1);
    shaft = shaft.simplified();
    QPainterPath grip = rrect(-5, 3, 10, 18, 4);
    for (qreal x : {-2.0, 2.0})
        grip = grip.subtracted(rrect(x - 0.7, 6, 1.4, 12, 0.7));
    QTransform toDriver;
    toDriver.translate(25, 25);
    toDriver.rotate(-45);
    const QPainterPath shaftPath = toDriver.map(shaft), gripPath = toDriver.map(grip);

    std::vector<Piece> pieces;
    pieces.push_back({wrench});
    // Shaft and grip go down together in white so that one gap surrounds the whole tool. The grip
    // is then repainted in cyan without a gap, which keeps it joined to the shaft.
    pieces.push_back({shaftPath.united(gripPath), false, true});
    pieces.push_back({gripPath, true});
    return renderIcon(pieces);
}

QImage infoIcon()
{
    QPainterPath chip = rrect(12, 12, 26, 26, 3.5).subtracted(rrect(15.5, 15.5, 19, 19, 1.5));
    QPainterPath pins;
    for (int i = 0; i < 4; ++i) {
        // The pin centres 16.75, 22.25, 27.75 and 33.25 lie evenly about 25. Pins end one pixel
        // short of the chip's frame.
        const qreal c = 16.75 + i * 5.5;
        pins.addRoundedRect(QRectF(c - 1.5, 6, 3, 5), 1, 1);
        pins.addRoundedRect(QRectF(c - 1.5, 39, 3, 5), 1, 1);
        pins.addRoundedRect(QRectF(6, c - 1.5, 5, 3), 1, 1);
        pins.addRoundedRect(QRectF(39, c - 1.5, 5, 3), 1, 1);
    }
    QPainterPath arrow;
    arrow.moveTo(25, 17.5);
    arrow.lineTo(32, 25);
    arrow.lineTo(27.5, 25);
    arrow.lineTo(27.5, 32.5);
    arrow.lineTo(22.5, 32.5);
    arrow.lineTo(22.5, 25);
    arrow.lineTo(18, 25);
    arrow.closeSubpath();
    std::vector<Piece> pieces;
    pieces.push_back({chip.united(pins)});
    // The arrow needs no gap because it fits inside the frame's opening, 15.5 to 34.5.
    pieces.push_back({arrow, true});
    return renderIcon(pieces);
}

QImage advancedIcon()
{
    QPainterPath gear = circle(QPointF(25, 25), 13.5);
    for (int k = 0; k < 8; ++k) {
        QPainterPath tooth;
        // The tooth reaches from radius 10 to 19. Its foot lies inside the 13.5 disc, so the union
        // leaves no seam.
        tooth.addRoundedRect(QRectF(-3.6, -19, 7.2, 9), 1.6, 1.6);
        QTransform t;
        t.translate(25, 25);
        t.rotate(22.5 + k * 45);
        gear = gear.united(t.map(tooth));
    }
    gear = gear.subtracted(circle(QPointF(25, 25), 7));
    std::vector<Piece> pieces;
    pieces.push_back({gear});
    pieces.push_back({circle(QPointF(25, 25), 4.2), true});
    return renderIcon(pieces);
}

// Two circling arrows, dark, for a light button.
QImage refreshIcon()
{
    QImage img = canvas(24, 24);
    QPainter p;
    begin(p, img);
    const QPointF c(12, 12);
    const qreal r = 7.2;
    const QColor ink(0x2c, 0x47, 0x63);
    // Negating the sine makes angles grow counter-clockwise on a y-down canvas, matching drawArc.
    auto pointAt = [&](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };
    for (qreal start : {25.0, 205.0}) {
        const qreal span = 135;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2.3, Qt::SolidLine, Qt::FlatCap));
        // drawArc takes sixteenths of a degree. The first arc runs from 25 to 152 degrees and the
        // head's base sits at 150, so the two overlap slightly and no crack shows.
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(start * 16), int((span - 8) * 16));
        // The head at the arc's counter-clockwise end, pointing along its travel.
        const qreal end = start + span;
        const qreal a = qDegreesToRadians(end);
        // The tangent is the derivative of pointAt's direction, hence both minus signs; the normal
        // points outward from the centre.
        const QPointF tangent(-std::sin(a), -std::cos(a)), normal(std::cos(a), -std::sin(a));
        const QPointF base = pointAt(end - 10);
        QPolygonF head;
        head << base + tangent * 4.6 << base + normal * 3.6 << base - normal * 3.6;
        p.setPen(QPen(ink, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ink);
        p.drawPolygon(head);
    }
    p.end();
    return img;
}

QImage checkMark()
{
    QImage img = canvas(16, 16);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(0x52, 0xcf, 0x78));
    g.setColorAt(1, QColor(0x1c, 0x96, 0x48));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x14, 0x7a, 0x39), 0.9));
    // With half the pen width added, the radius is 7.55, which stays inside the 16-pixel canvas.
    p.drawEllipse(QPointF(8, 8), 7.1, 7.1);
    QPainterPath tick;
    tick.moveTo(4.5, 8.3);
    tick.lineTo(7, 10.8);
    tick.lineTo(11.5, 5.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return img;
}

} // namespace

int drawIcons(const QString &outDir)
{
    PngFolder png(outDir);
    png(viewIcon(), "tool_view.png");
    png(toolsIcon(), "tool_tools.png");
    png(infoIcon(), "tool_info.png");
    png(basicIcon(), "tool_basic.png");
    png(advancedIcon(), "tool_advanced.png");
    png(checkMark(), "mark.png");
    // The icon file is saved outside PngFolder, so its failure is counted separately and added to
    // the total that main sums up.
    const int icoFailed = saveIco({refreshIcon()}, outDir, QStringLiteral("refresh.ico")) ? 0 : 1;
    return png.failed() + icoFailed;
}

} // namespace art
