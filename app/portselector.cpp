/*
 * Overrides the combo box's size hints and style option, so that neither the layout nor the
 * painted text depends on the length of the entries.
 */
#include "portselector.h"

#include <QStyle>
#include <QStyleOptionComboBox>

PortSelector::PortSelector(QWidget *parent)
    : QComboBox(parent)
{
    // The width is its own or the row's under it, never the entries' texts'.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

QSize PortSelector::sizeHint() const
{
    return {kShownWidthPx, QComboBox::sizeHint().height()};
}

QSize PortSelector::minimumSizeHint() const
{
    return {minimumWidth(), QComboBox::minimumSizeHint().height()};
}

QString PortSelector::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Cut by initStyleOption() below; the entry itself keeps its full text.
    return option.currentText;
}

void PortSelector::initStyleOption(QStyleOptionComboBox *option) const
{
    // The base call comes first: the edit field's rectangle is worked out from the filled option,
    // and its currentText is what gets cut.
    QComboBox::initStyleOption(option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    option->currentText = fontMetrics().elidedText(option->currentText, Qt::ElideMiddle, field.width());
}
