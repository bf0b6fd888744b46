// The window's chrome: the frame texture, the page background, the title bar buttons and the
// border image of the selected page-list item.

#include "art.h"

#include <cstring>
#include <functional>

namespace art {
namespace {

constexpr int kWidth = 850, kHeight = 600;
constexpr int kTitle = 25, kToolBar = 100, kStatus = 40;
constexpr int kToolBarEnd = kTitle + kToolBar;      // 125
constexpr int kStatusTop = kHeight - kStatus;       // 560

qreal at(int y) { return y / qreal(kHeight); }

QImage frame()
{
    QImage img = canvas(kWidth, kHeight, true);
    QPainter p;
    begin(p, img);

    // One vertical gradient, with a step between each bar.
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(at(0), QColor(0x2a, 0x3e, 0x54));
    g.setColorAt(at(kTitle - 1), QColor(0x1a, 0x28, 0x38));
    g.setColorAt(at(kTitle), QColor(0x33, 0x4c, 0x67));
    g.setColorAt(at(kTitle + 40), QColor(0x26, 0x3a, 0x50));
    g.setColorAt(at(kToolBarEnd - 1), QColor(0x17, 0x24, 0x33));
    g.setColorAt(at(kToolBarEnd), QColor(0x1d, 0x2c, 0x3d));
    g.setColorAt(at(kStatusTop - 1), QColor(0x1d, 0x2c, 0x3d));
    g.setColorAt(at(kStatusTop), QColor(0x2b, 0x40, 0x57));
    g.setColorAt(at(kHeight), QColor(0x14, 0x1f, 0x2c));
    p.fillRect(img.rect(), g);

    // A soft gloss on the upper half of the tool bar and the title bar.
    QLinearGradient gloss(0, kTitle, 0, kTitle + 48);
    gloss.setColorAt(0, QColor(255, 255, 255, 22));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, kTitle, kWidth, 48), gloss);
    QLinearGradient titleGloss(0, 0, 0, kTitle);
    titleGloss.setColorAt(0, QColor(255, 255, 255, 16));
    titleGloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, kWidth, kTitle), titleGloss);

    // A faint cyan glow at the left of the tool bar, where the page icons start.
    QRadialGradient glow(QPointF(150, kToolBarEnd), 260);
    glow.setColorAt(0, QColor(0, 204, 204, 34));
    glow.setColorAt(1, QColor(0, 204, 204, 0));
    p.fillRect(QRect(0, kTitle, kWidth, kToolBar), glow);

    addBrushed(img, 0x4b345eu, 2.2, 1.4, 40);

    // Edges between the bars: a dark line, then a highlight.
    auto hline = [&](int y, const QColor &c) { p.fillRect(QRect(0, y, kWidth, 1), c); };
    hline(kTitle - 1, QColor(0, 0, 0, 110));
    hline(kTitle, QColor(255, 255, 255, 46));
    hline(kStatusTop - 1, QColor(0, 0, 0, 120));
    hline(kStatusTop, QColor(255, 255, 255, 40));

    // A cyan line under the tool bar that fades out towards the sides.
    QLinearGradient line(0, 0, kWidth, 0);
    line.setColorAt(0.0, QColor(0, 204, 204, 0));
    line.setColorAt(0.25, QColor(0, 204, 204, 170));
    line.setColorAt(0.75, QColor(0, 204, 204, 170));
    line.setColorAt(1.0, QColor(0, 204, 204, 0));
    p.fillRect(QRect(0, kToolBarEnd - 2, kWidth, 1), QColor(0, 0, 0, 70));
    p.fillRect(QRect(0, kToolBarEnd - 1, kWidth, 1), line);

    // A thin light rim along the window's rounded outline.
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 5, 5);
    p.end();
    return img;
}

// Nothing changes across the page background, so a strip of it tiles the page: the program
// reads a 64-pixel strip where it would read the page's whole width.
QImage pageBackground()
{
    const int h = 438;
    const int w = 64;
    QImage img = canvas(w, h, true);
    QPainter p;
    begin(p, img);
    // Equal colours at the top and bottom rows and nothing that changes across: it tiles.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0.0, QColor(0xe2, 0xe8, 0xef));
    g.setColorAt(0.28, colour::pageLight);
    g.setColorAt(0.72, QColor(0xee, 0xf2, 0xf6));
    g.setColorAt(1.0, QColor(0xe2, 0xe8, 0xef));
    p.fillRect(img.rect(), g);
    p.end();
    return img;
}

// The frame without the rows the pages cover, from the tool bar's end to the status bar's top:
// the rows the window keeps, which it reads at every start instead of the whole picture.
QImage frameEdges(const QImage &whole)
{
    QImage edges(kWidth, kToolBarEnd + kStatus, whole.format());
    for (int y = 0; y < edges.height(); ++y) {
        const int from = y < kToolBarEnd ? y : y - kToolBarEnd + kStatusTop;
        std::memcpy(edges.scanLine(y), whole.constScanLine(from), size_t(whole.bytesPerLine()));
    }
    return edges;
}

// The states of a title bar button, one frame each.
enum class State { Normal, Hover, Pressed, Disabled };

using Glyph = std::function<void(QPainter &, const QColor &, qreal cx, qreal cy)>;

QImage sysStrip(int frameW, const Glyph &glyph, bool close)
{
    const int h = 22;
    QImage img = canvas(frameW * 4, h);
    QPainter p;
    begin(p, img);
    const State states[] = {State::Normal, State::Hover, State::Pressed, State::Disabled};
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(i * frameW, 0);
        const State s = states[i];
        const QRectF plate = close ? QRectF(1, 1, frameW - 2, h - 2)
                                   : QRectF(3.5, 1.5, frameW - 7, h - 3);
        if (s == State::Hover || s == State::Pressed) {
            QLinearGradient g(0, plate.top(), 0, plate.bottom());
            QColor edge;
            if (close && s == State::Hover) {
                g.setColorAt(0, QColor(0xee, 0x5e, 0x5e));
                g.setColorAt(1, QColor(0xe0, 0x43, 0x43));
                edge = QColor(0xff, 0x9a, 0x9a, 150);
            } else if (close) {
                g.setColorAt(0, QColor(0xa8, 0x2a, 0x2a));
                g.setColorAt(1, QColor(0xc2, 0x34, 0x34));
                edge = QColor(0x60, 0x10, 0x10, 170);
            } else if (s == State::Hover) {
                g.setColorAt(0, QColor(255, 255, 255, 70));
                g.setColorAt(1, QColor(255, 255, 255, 34));
                edge = QColor(255, 255, 255, 95);
            } else {
                g.setColorAt(0, QColor(0, 0, 0, 120));
                g.setColorAt(1, QColor(0, 0, 0, 70));
                edge = QColor(0, 0, 0, 140);
            }
            p.setPen(QPen(edge, 1));
            p.setBrush(g);
            p.drawRoundedRect(close ? plate.adjusted(0.5, 0.5, -0.5, -0.5) : plate, 3, 3);
            if (s == State::Pressed) {
                // An inner shadow along the top edge.
                p.setPen(QPen(QColor(0, 0, 0, 90), 1));
                const QRectF in = plate.adjusted(1.5, 1.5, -1.5, -1.5);
                p.drawLine(QPointF(in.left() + 2, in.top()), QPointF(in.right() - 2, in.top()));
            } else {
                p.setPen(QPen(QColor(255, 255, 255, close ? 90 : 60), 1));
                const QRectF in = plate.adjusted(1.5, 1.5, -1.5, -1.5);
                p.drawLine(QPointF(in.left() + 2, in.top()), QPointF(in.right() - 2, in.top()));
            }
        }
        QColor c = colour::glyph;
        if (s == State::Hover)
            c = Qt::white;
        if (s == State::Pressed)
            c = QColor(0xd2, 0xdc, 0xe6);
        if (s == State::Disabled)
            c = QColor(0x80, 0x8b, 0x97, 190);
        const qreal shift = s == State::Pressed ? 1 : 0;
        const qreal cx = frameW / 2.0 + shift, cy = 11 + shift;
        if (s != State::Disabled) {
            // A one-pixel dark halo keeps the glyph crisp on any part of the frame.
            p.save();
            p.translate(0, 1);
            glyph(p, QColor(0, 0, 0, 90), cx, cy);
            p.restore();
        }
        glyph(p, c, cx, cy);
        p.restore();
    }
    p.end();
    return img;
}

QPen glyphPen(const QColor &c, qreal w = 1.3)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void globe(QPainter &p, const QColor &c, qreal cx, qreal cy)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(glyphPen(c, 1.3));
    p.drawEllipse(QPointF(cx, cy), 6.4, 6.4);
    p.setPen(glyphPen(c, 1.1));
    p.drawEllipse(QPointF(cx, cy), 2.7, 6.4);
    p.drawLine(QPointF(cx - 6.2, cy), QPointF(cx + 6.2, cy));
}

void bubble(QPainter &p, const QColor &c, qreal cx, qreal cy)
{
    QPainterPath body = rounded(QRectF(cx - 7, cy - 6, 14, 10), 3);
    QPainterPath tail;
    tail.moveTo(cx - 4.5, cy + 3);
    tail.lineTo(cx - 5.5, cy + 7.5);
    tail.lineTo(cx - 0.5, cy + 3);
    tail.closeSubpath();
    p.setPen(glyphPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body.united(tail).simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(cx + i * 3.5, cy - 1), 1.05, 1.05);
}

void question(QPainter &p, const QColor &c, qreal cx, qreal cy)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(glyphPen(c, 1.3));
    p.drawEllipse(QPointF(cx, cy), 6.4, 6.4);
    QPainterPath q;
    q.moveTo(cx - 2.3, cy - 1.9);
    q.cubicTo(cx - 2.3, cy - 4.6, cx + 2.4, cy - 4.7, cx + 2.4, cy - 2.0);
    q.cubicTo(cx + 2.4, cy - 0.2, cx, cy - 0.2, cx, cy + 1.6);
    p.setPen(glyphPen(c, 1.6));
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy + 3.7), 1.05, 1.05);
}

void minimise(QPainter &p, const QColor &c, qreal cx, qreal cy)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(cx - 5.5, cy + 2, 11, 2));
}

void maximise(QPainter &p, const QColor &c, qreal cx, qreal cy)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QRectF box(cx - 5, cy - 4.5, 10, 10);
    p.drawRect(box);
    p.drawLine(QPointF(box.left(), box.top() + 1), QPointF(box.right(), box.top() + 1));
}

void cross(QPainter &p, const QColor &c, qreal cx, qreal cy)
{
    p.setPen(glyphPen(c, 1.7));
    const qreal r = 4.6;
    p.drawLine(QPointF(cx - r, cy - r), QPointF(cx + r, cy + r));
    p.drawLine(QPointF(cx - r, cy + r), QPointF(cx + r, cy - r));
}

QImage selectedItem()
{
    QImage img = canvas(60, 60);
    QPainter p;
    begin(p, img);
    const QRectF r(1, 1, 58, 58);
    QLinearGradient g(0, 0, 0, 60);
    g.setColorAt(0, QColor(0, 204, 204, 96));
    g.setColorAt(1, QColor(0, 204, 204, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    // A faint inner highlight just inside the border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 255, 255, 60), 1));
    p.drawRoundedRect(QRectF(2.5, 2.5, 55, 55), 4.5, 4.5);
    p.setPen(QPen(colour::cyan, 2));
    p.drawRoundedRect(r, 6, 6);
    p.end();
    return img;
}

} // namespace

int drawChrome(const QString &outDir)
{
    PngFolder png(outDir);
    const QImage wholeFrame = frame();
    png(wholeFrame, "frame.png");
    png(frameEdges(wholeFrame), "frame_edges.png");
    png(pageBackground(), "bg.png");
    png(sysStrip(33, globe, false), "sysButton/title_bar_menu.png");
    png(sysStrip(33, bubble, false), "sysButton/title_bar_feedback.png");
    png(sysStrip(33, question, false), "sysButton/title_bar_help.png");
    png(sysStrip(33, minimise, false), "sysButton/sys_button_min.png");
    png(sysStrip(33, maximise, false), "sysButton/sys_button_max.png");
    png(sysStrip(47, cross, true), "sysButton/sys_button_close.png");
    png(selectedItem(), "bi.png");
    return png.failed();
}

} // namespace art
