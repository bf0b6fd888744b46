#pragma once

// Lets a small widget that changes often be repainted alone. Behind it lies its parent's
// drawing (a group box's gradient and frame), which costs far more to draw than the widget.
// The cache keeps a copy of the parent's drawing under the widget, paints it first whenever
// the widget is painted, and so the widget can declare that it paints all its pixels.

#include <QObject>
#include <QPixmap>

class QWidget;

class BackdropCache : public QObject
{
public:
    // The cache belongs to the widget.
    static void install(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BackdropCache(QWidget *widget);
    void capture(QWidget *widget);

    QPixmap backdrop;
};
