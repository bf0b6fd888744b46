#pragma once

// A slider that shows one of the gimbal's live RC inputs, which change 20 times a second. Drawn
// whole, it would cost its group box's gradient and frame behind it and the style sheet's groove
// and handle pictures on every change. It keeps, instead, two pictures the style draws: the
// group box behind it with the groove, and the handle alone. A change repaints only where the
// handle was and where it is now, from those two pictures, and a value that leaves the handle
// on the same pixels repaints nothing. Where the style draws the slider otherwise than as the
// groove with the handle over it, the slider is drawn whole over the group box's picture.

#include <QPixmap>
#include <QRect>
#include <QSlider>
#include <QStyleOptionSlider>

#include <vector>

class RcInputSlider : public QSlider
{
    Q_OBJECT

public:
    explicit RcInputSlider(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    // The options QSlider paints itself with.
    QStyleOptionSlider paintOption() const;
    // Where the style puts the handle for a position; asked of the style once for each, when the
    // pictures are drawn.
    QRect handleAt(int position);
    // Draws the pictures anew, for the state the options give.
    void drawPictures(const QStyleOptionSlider &option);
    // The pictures, and the handle's places, no longer show what the style would draw.
    void forgetPictures();

    // The parent's drawing where the slider lies, without the parent's other children.
    QPixmap backdrop;
    // The backdrop with the style's groove over it, and the style's handle alone.
    QPixmap groove;
    QPixmap handle;
    // Whether there are pictures, and what they were drawn for.
    bool pictured = false;
    QStyle::State drawnState;
    QStyle::SubControls drawnActiveParts;
    QRect drawnRect;
    // Whether the groove with the handle over it is what the style draws whole.
    bool layered = false;
    // The handle's place for each position from the minimum on; empty where not yet asked.
    std::vector<QRect> handlePlaces;
    // Where the handle is on the screen, or is about to be once the pending repaint is done.
    QRect shownHandle;
};
