/*
 * Works as an event filter: moving, resizing, restyling or reparenting the widget drops the stored
 * pixmap, and the next paint captures it anew before the widget draws itself on top.
 */
#include "backdropcache.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

void BackdropCache::install(QWidget *widget)
{
    widget->installEventFilter(new BackdropCache(widget));
}

BackdropCache::BackdropCache(QWidget *widget)
    : QObject(widget)
{
}

bool BackdropCache::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Show:
        // After the style has polished the widget, which resets the attribute.
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        backdrop = QPixmap();
        break;
    case QEvent::Paint: {
        if (!widget->parentWidget())
            break;
        if (backdrop.isNull())
            capture(widget);
        // The painter ends with this block, before the widget's own paintEvent opens one on the
        // same device.
        QPainter painter(widget);
        painter.drawPixmap(0, 0, backdrop);
        break;
    }
    default:
        break;
    }
    // Nothing is consumed, so the widget's own handling, its paintEvent included, still follows.
    return false;
}

void BackdropCache::capture(QWidget *widget)
{
    // The parent alone, without any of its children, where the widget lies.
    QWidget *parent = widget->parentWidget();
    const qreal ratio = widget->devicePixelRatioF();
    // Sized in device pixels: a 40 by 20 widget at ratio 1.5 gets 60 by 30.
    backdrop = QPixmap(widget->size() * ratio);
    backdrop.setDevicePixelRatio(ratio);
    backdrop.fill(Qt::transparent);
    parent->render(&backdrop, QPoint(), QRegion(widget->geometry()), QWidget::DrawWindowBackground);
}
