#pragma once

// The tool bar's port selector: it keeps the width the tool bar gives it, whatever the entries,
// and shows a long entry cut in its middle, so that the port's name at its end stays readable
// and the buttons beside and under it never move.

#include <QComboBox>

class PortSelector : public QComboBox
{
    Q_OBJECT

public:
    // Room for an adapter's name and its port's in most entries; a longer one is cut.
    static constexpr int kShownWidthPx = 220;

    explicit PortSelector(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The selected entry as the closed selector shows it.
    QString shownText() const;

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;
};
