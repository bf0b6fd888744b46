// Small pictures of the page controls: combo and spin box arrows, check boxes, radio buttons,
// the slider grooves of the RC input bars with their handle, and the AUX labels.

#include "art.h"

#include <QFontMetricsF>

namespace art {
namespace {

// Points are in pixels of the w by h canvas. The outline has the fill's colour, so it only rounds
// the corners and grows the shape by 0.3 pixels on each side; points need at least that margin or
// the edge is cut off.
QImage triangle(int w, int h, const QPolygonF &points)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(colour::ink, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour::ink);
    p.drawPolygon(points);
    p.end();
    return img;
}

// The white rounded square (or circle) the check box and radio button share.
void boxBase(QPainter &p, bool round)
{
    // Expects a 20 x 20 canvas. Both shapes span 1.5 to 18.5, so their one-pixel outline falls on
    // whole pixels and the two controls come out the same size.
    QLinearGradient fill(0, 2, 0, 18);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(0xe9, 0xee, 0xf3));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 1));
    if (round)
        p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
    else
        p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 3.5, 3.5);
    // Inner shadow along the top.
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // arc runs from 30 to 150 degrees, over the top of the circle.
    p.setPen(QPen(QColor(0, 0, 0, 22), 1));
    if (round)
        p.drawArc(QRectF(2.5, 2.5, 15, 15), 30 * 16, 120 * 16);
    else
        p.drawLine(QPointF(4, 2.5), QPointF(16, 2.5));
}

QImage checkBox(bool checked)
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    boxBase(p, false);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(5.3, 10.2);
        tick.lineTo(8.6, 13.5);
        tick.lineTo(14.8, 6.4);
        p.setBrush(Qt::NoBrush);
        // The wide translucent stroke has to come first: the 2.4-pixel tick then covers its middle
        // and leaves a soft edge of 0.9 pixels on each side. The brush stays off because a filled
        // open path would be closed into a triangle.
        p.setPen(QPen(QColor(0, 0x66, 0xcc, 60), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.setPen(QPen(colour::blue, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
    p.end();
    return img;
}

QImage radio(bool checked)
{
    QImage img = canvas(20, 20);
    QPainter p;
    begin(p, img);
    boxBase(p, true);
    if (checked) {
        // The gradient's centre lies up and to the left of the dot's centre at (10, 10), which
        // makes the dot look lit from there. Parts of the dot beyond 5.2 pixels from it keep the
        // darker end colour.
        QRadialGradient dot(QPointF(9, 8.6), 5.2);
        dot.setColorAt(0, QColor(0x4a, 0x9c, 0xec));
        dot.setColorAt(1, QColor(0x00, 0x58, 0xb8));
        p.setPen(QPen(QColor(0, 0x4a, 0x9a), 0.8));
        p.setBrush(dot);
        p.drawEllipse(QPointF(10, 10), 4.3, 4.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(QPointF(8.8, 8.6), 1.4, 1.1);
    }
    p.end();
    return img;
}

// Selects the groove's look: Neutral is a dark track with blue ticks and a cyan centre line, Modes
// has three coloured zones, and Blend runs from blue through grey to orange.
enum class Scale { Neutral, Modes, Blend };

// The odd width gives the groove a single middle column, with 95 columns on either side of it.
constexpr int kGrooveW = 191, kGrooveH = 16;
const QRectF kTrack(0.5, 3.5, kGrooveW - 1, 9);
constexpr qreal kCentre = kGrooveW / 2.0;   // 95.5: the centre of pixel column 95

// Tied to kGrooveW: tick 0 is at 5.5, tick 10 at 5.5 + 90 = 95.5, which equals kCentre, and tick
// 20 at 185.5. A new width needs a new offset or spacing here.
qreal tickX(int i) { return 5.5 + i * 9; }  // 21 ticks, -100..100, the 11th at the centre

// Paints from back to front: light lower edge, dark track, coloured fill, ticks, shadow, outline,
// and the centre mark on top of them all.
QImage groove(Scale scale)
{
    QImage img = canvas(kGrooveW, kGrooveH);
    QPainter p;
    begin(p, img);
    const QPainterPath track = rounded(kTrack, 4.5);

    // A light line below the track makes it look set into the page.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    // The dark track and its outline later cover all but the lowest row of this shifted outline.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kTrack.translated(0, 1), 4.5, 4.5);

    QLinearGradient dark(0, kTrack.top(), 0, kTrack.bottom());
    dark.setColorAt(0, QColor(0x10, 0x19, 0x23));
    dark.setColorAt(1, QColor(0x2b, 0x3c, 0x50));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawPath(track);

    p.save();
    // The fills below are plain rectangles; without the clip they would stick out past the track's
    // rounded ends.
    p.setClipPath(track);
    const QRectF inner = kTrack.adjusted(1, 1.5, -1, -1.5);
    if (scale == Scale::Modes) {
        const QColor zones[3][2] = {
            {QColor(0xf2, 0xa0, 0x45), QColor(0xc4, 0x6a, 0x16)},
            {QColor(0x55, 0xcc, 0x84), QColor(0x21, 0x8f, 0x50)},
            {QColor(0x4e, 0x9f, 0xeb), QColor(0x1e, 0x69, 0xb8)},
        };
        // The zones are 63.5, 64 and 63.5 pixels wide, so the middle one is centred on kCentre.
        // The outer two reach past the track and are trimmed by the clip.
        const qreal edges[4] = {0, 63.5, 127.5, qreal(kGrooveW)};
        for (int z = 0; z < 3; ++z) {
            QLinearGradient g(0, inner.top(), 0, inner.bottom());
            g.setColorAt(0, zones[z][0]);
            g.setColorAt(1, zones[z][1]);
            p.fillRect(QRectF(edges[z], inner.top(), edges[z + 1] - edges[z], inner.height()), g);
        }
        p.setPen(QPen(QColor(0x0c, 0x13, 0x1b), 1));
        p.drawLine(QPointF(63.5, kTrack.top()), QPointF(63.5, kTrack.bottom()));
        p.drawLine(QPointF(127.5, kTrack.top()), QPointF(127.5, kTrack.bottom()));
    } else if (scale == Scale::Blend) {
        // Halfway between 1.5 and 189.5 is 95.5, so the grey stop sits exactly under the centre
        // mark.
        QLinearGradient g(inner.left(), 0, inner.right(), 0);
        g.setColorAt(0, QColor(0x1f, 0x6f, 0xd0));
        g.setColorAt(0.5, QColor(0xc9, 0xcf, 0xd8));
        g.setColorAt(1, QColor(0xf0, 0x84, 0x1e));
        p.fillRect(inner, g);
        QLinearGradient shade(0, inner.top(), 0, inner.bottom());
        shade.setColorAt(0, QColor(255, 255, 255, 50));
        shade.setColorAt(0.5, QColor(255, 255, 255, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 60));
        p.fillRect(inner, shade);
    }

    // The scale: minor ticks every 10, longer ones at +-50 and +-100.
    for (int i = 0; i <= 20; ++i) {
        // Tick 10 is the zero position, where the centre mark is drawn instead.
        if (i == 10)
            continue;
        // Tick i stands for (i - 10) * 10, so the long ones are 0, 5, 15 and 20, at -100, -50, 50
        // and 100.
        const bool major = i % 5 == 0;
        const qreal x = tickX(i), half = major ? 2.5 : 1.5;
        QColor c = scale == Scale::Neutral ? QColor(0x5c, 0xa6, 0xf0, major ? 255 : 190)
                                           : QColor(255, 255, 255, major ? 170 : 110);
        p.setPen(QPen(c, 1));
        p.drawLine(QPointF(x, 8 - half), QPointF(x, 8 + half));
    }
    if (scale == Scale::Neutral) {
        // A faint blue glow along the middle.
        QLinearGradient g(0, inner.top(), 0, inner.bottom());
        g.setColorAt(0, QColor(0x3d, 0x8f, 0xe0, 0));
        g.setColorAt(0.5, QColor(0x3d, 0x8f, 0xe0, 40));
        g.setColorAt(1, QColor(0x3d, 0x8f, 0xe0, 0));
        p.fillRect(inner, g);
    }
    // Top inner shadow.
    QLinearGradient top(0, kTrack.top(), 0, kTrack.top() + 3);
    top.setColorAt(0, QColor(0, 0, 0, 110));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    // Below its last stop the gradient stays transparent, so only the upper three pixels of the
    // track get darker.
    p.fillRect(kTrack, top);
    // Ends the clip, which would otherwise cut off the outer half of the outline and the parts of
    // the centre mark above and below the track.
    p.restore();

    p.setPen(QPen(QColor(0x0a, 0x11, 0x18), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(track);

    // The centre mark, taller than the track.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0a, 0x11, 0x18, 200));
    // Covers columns 94 to 96; the bright line drawn over it fills column 95 alone, leaving a dark
    // column on each side.
    p.drawRoundedRect(QRectF(kCentre - 1.5, 0.5, 3, 15), 1.5, 1.5);
    p.setBrush(scale == Scale::Neutral ? colour::cyanBright : QColor(255, 255, 255));
    p.drawRect(QRectF(kCentre - 0.5, 1.5, 1, 13));
    p.end();
    return img;
}

QImage sliderHandle()
{
    QImage img = canvas(12, 16);
    QPainter p;
    begin(p, img);
    const QRectF r(0.5, 0.5, 11, 15);
    QLinearGradient metal(r.left(), 0, r.right(), 0);
    metal.setColorAt(0.0, QColor(0xf5, 0xf7, 0xf9));
    metal.setColorAt(0.45, QColor(0xd5, 0xdc, 0xe3));
    metal.setColorAt(0.55, QColor(0xc2, 0xcb, 0xd4));
    metal.setColorAt(1.0, QColor(0xe4, 0xe9, 0xed));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRoundedRect(r, 3, 3);
    // A second, vertical gradient over the horizontal metal one: lighter at the top, slightly
    // darker at the bottom.
    QLinearGradient sheen(0, r.top(), 0, r.bottom());
    sheen.setColorAt(0, QColor(255, 255, 255, 150));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 30));
    p.setBrush(sheen);
    p.drawRoundedRect(r, 3, 3);
    // Grip grooves.
    for (int x : {4, 7}) {
        // A dark column with a light one to its right reads as an engraved line.
        p.fillRect(QRect(x, 5, 1, 6), QColor(0x4a, 0x56, 0x63, 170));
        p.fillRect(QRect(x + 1, 5, 1, 6), QColor(255, 255, 255, 170));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x26, 0x30, 0x3b), 1));
    p.drawRoundedRect(r, 3, 3);
    p.end();
    return img;
}

QImage auxLabel(const QString &text)
{
    QImage img = canvas(35, 20);
    QPainter p;
    begin(p, img);
    const QRectF r(0.5, 0.5, 34, 19);
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(0x3a, 0x57, 0x75));
    g.setColorAt(1, QColor(0x1b, 0x2b, 0x3d));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x0f, 0x19, 0x24), 1));
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 204, 204, 150), 1));
    // One pixel inside the dark border, with the radius reduced by one as well so the two curves
    // stay parallel.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    qreal px = 11;
    QFont f = boldFont(px);
    // Shrinks the text until it fits 29 of the 35 pixels, about 3 free on each side. Sizes are
    // rounded to whole pixels, so 10.5 still gives 11 and the font changes at every second step.
    // It stops at 7 even if the text is still wider.
    while (px > 7 && QFontMetricsF(f).horizontalAdvance(text) > 29) {
        px -= 0.5;
        f.setPixelSize(qRound(px));
    }
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 35, 20), Qt::AlignCenter, text);
    p.end();
    return img;
}

} // namespace

// A failed file is counted and the remaining ones are still written.
int drawControls(const QString &outDir)
{
    PngFolder png(outDir);
    png(triangle(10, 10, QPolygonF({QPointF(1.5, 3), QPointF(8.5, 3), QPointF(5, 7.5)})),
        "1downarrow.png");
    png(triangle(9, 6, QPolygonF({QPointF(0.8, 1), QPointF(8.2, 1), QPointF(4.5, 5.2)})),
        "arrow_down.png");
    // The down arrow mirrored in the 6-pixel height: each y becomes 6 - y, so 1 turns into 5 and
    // 5.2 into 0.8.
    png(triangle(9, 6, QPolygonF({QPointF(0.8, 5), QPointF(8.2, 5), QPointF(4.5, 0.8)})),
        "arrow_up.png");
    png(checkBox(false), "checkbox/checkbox_unchecked.png");
    png(checkBox(true), "checkbox/checkbox_checked.png");
    png(radio(false), "radiobutton/radio_unchecked.png");
    png(radio(true), "radiobutton/radio_checked.png");
    png(groove(Scale::Neutral), "groove.png");
    png(groove(Scale::Modes), "mode.png");
    png(groove(Scale::Blend), "pvc.png");
    png(sliderHandle(), "handle.png");
    png(auxLabel(QStringLiteral("AUX1")), "aux1.png");
    png(auxLabel(QStringLiteral("AUX2")), "aux2.png");
    return png.failed();
}

} // namespace art
