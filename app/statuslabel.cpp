#include "statuslabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

StatusLabel::StatusLabel(QWidget *parent)
    : QLabel(parent)
{
}

void StatusLabel::showMessage(const QString &message)
{
    setText(message);
    updateToolTip();
}

bool StatusLabel::isPlain() const
{
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

bool StatusLabel::isCut() const
{
    return isPlain() && fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize StatusLabel::minimumSizeHint() const
{
    // However long the message, the bar keeps its width; the rest is in the tool tip.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void StatusLabel::paintEvent(QPaintEvent *event)
{
    if (!isCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

void StatusLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void StatusLabel::updateToolTip()
{
    // As rich text, the tool tip wraps its lines instead of running off the screen.
    setToolTip(isCut() ? QStringLiteral("<p>%1</p>").arg(text().toHtmlEscaped()) : QString());
}
