/*
 * Paints one frame of a picture strip and turns mouse events into button states. The enter, leave,
 * press and release handlers all go through setState(), which repaints, and paintEvent() uses the
 * state as the frame's index.
 */
#include "sysbutton.h"

#include "shelllook.h"

#include <QPainter>

sysButton::sysButton(const QString &picName, const QString &tipText, QWidget *parent)
    : QPushButton(parent)
    , pixmap(QStringLiteral(":/images/sysButton/") + picName)
{
    setFlat(true);
    frameWidth = pixmap.width() / kFrameCount;
    frameHeight = pixmap.height();
    setFixedSize(frameWidth, frameHeight);
    setToolTip(tipText);
    // Tab reaches the button and Space presses it; a click leaves no focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setState(Normal);
}

void sysButton::setState(State state)
{
    buttonState = state;
    update();
}

void sysButton::mousePressEvent(QMouseEvent *)
{
    setState(Pressed);
}

void sysButton::mouseReleaseEvent(QMouseEvent *)
{
    setState(Hovered);
    // The mouse handlers do not call QPushButton's own, so this is the only click a release sends.
    emit clicked(false);
}

void sysButton::enterEvent(QEnterEvent *)
{
    setState(Hovered);
}

void sysButton::leaveEvent(QEvent *)
{
    setState(Normal);
}

void sysButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A strip 100 pixels wide has frames of 25, so Pressed (2) copies from x = 50.
    painter.drawPixmap(rect(), pixmap, QRect(buttonState * frameWidth, 0, frameWidth, frameHeight));
    if (hasFocus()) {
        painter.setPen(QPen(ShellLook::focusColour(), kFocusRingWidthPx));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
