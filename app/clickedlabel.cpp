/*
 * A blue label that emits clicked() when a mouse button is released on it, and underlines its text
 * from the pointer's entry until it leaves.
 */
#include "clickedlabel.h"

ClickedLabel::ClickedLabel(QWidget *parent)
    : QLabel(parent)
{
    QPalette blueText;
    blueText.setColor(QPalette::All, QPalette::WindowText, QColor(0, 0, 255, 255));
    setPalette(blueText);
}

void ClickedLabel::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}

void ClickedLabel::enterEvent(QEnterEvent *)
{
    savedText = text();
    setText(QStringLiteral("<u>") + savedText + QStringLiteral("</u>"));
}

void ClickedLabel::leaveEvent(QEvent *)
{
    setText(savedText);
}
