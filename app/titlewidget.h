#pragma once

// The 25-pixel bar across the top of the frameless window: the product name, the language menu,
// help, feedback, minimise and close buttons, and the area that drags the window. The word
// "Language" opens its menu as the globe beside it does.

#include <QPoint>
#include <QWidget>

class QLabel;
class sysButton;

class titleWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeightPx = 25;
    // The right-most pixels, where the buttons sit, never start a drag.
    static constexpr int kButtonAreaWidthPx = 170;

    explicit titleWidget(QWidget *parent = nullptr);

    // Whether a press at this x (in bar coordinates) starts a drag.
    bool inDragArea(int x) const { return x <= width() - kButtonAreaWidthPx - 1; }

signals:
    void showMin();
    void showMax();
    void showMenu();
    void showFeedback();
    void showHelp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint pressPoint;
    bool dragging = false;
    sysButton *languageButton;
    sysButton *minButton;
    sysButton *closeButton;
    sysButton *feedbackButton;
    sysButton *helpButton;
    QLabel *titleLabel;
    QLabel *languageLabel;
    QLabel *helpLabel;
};
