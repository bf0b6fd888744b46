/*
 * Swaps the label's text for an underlined copy while the pointer is over it, and puts the saved
 * text back when it leaves.
 */
#include "clickedlabel.h"

#include "shelllook.h"

ClickedLabel::ClickedLabel(QWidget *parent)
    : QLabel(parent)
{
    setPalette(ShellLook::windowTextPalette(QColor(0, 0, 255, 255)));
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
