#pragma once

// The status bar's message: a long one (a port that will not open, with what to do about it)
// ends in "…" where the bar ends, and its whole text is the label's tool tip. text() is always
// the whole message.

#include <QLabel>

class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLabel(QWidget *parent = nullptr);

    void showMessage(const QString &message);
    // Whether the message is cut off where the bar ends.
    bool isCut() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isPlain() const;
    void updateToolTip();
};
