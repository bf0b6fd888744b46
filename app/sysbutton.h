#pragma once

// A flat picture button drawn from a strip of four frames: normal, under the pointer, pressed,
// and a fourth that is never shown. It clicks on every release, wherever the pointer is, and
// on Space when Tab has brought the keyboard to it, which a ring over the picture shows.

#include <QPixmap>
#include <QPushButton>

class sysButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int kFrameCount = 4;
    // Drawn over the picture while the keyboard is on the button.
    static constexpr int kFocusRingWidthPx = 2;
    enum State { Normal = 0, Hovered = 1, Pressed = 2 };

    // The picture is named relative to ":/images/sysButton/".
    sysButton(const QString &picName, const QString &tipText, QWidget *parent = nullptr);

    int state() const { return buttonState; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(State state);

    int buttonState = Normal;
    QPixmap pixmap;
    int frameWidth = 0;
    int frameHeight = 0;
};
