#include "rcinputslider.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace {

// A slider with a wider range asks the style for a handle place each time it needs one.
constexpr int kMostHandlePlaces = 1024;

void drawSlider(const QStyleOptionSlider &option, QPaintDevice *device, const QWidget *slider,
                QPoint origin = QPoint())
{
    QPainter painter(device);
    painter.translate(-origin);
    slider->style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, slider);
}

} // namespace

RcInputSlider::RcInputSlider(QWidget *parent)
    : QSlider(parent)
{
}

QStyleOptionSlider RcInputSlider::paintOption() const
{
    // As QSlider paints itself.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    return option;
}

bool RcInputSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        forgetPictures();
        break;
    default:
        break;
    }
    const bool handled = QSlider::event(event);
    // The slider paints every one of its pixels, the group box's among them; set once the style
    // has polished the slider, which clears it.
    if (event->type() == QEvent::Show || event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void RcInputSlider::changeEvent(QEvent *event)
{
    // A new style, palette, font or state may draw the slider otherwise.
    forgetPictures();
    QSlider::changeEvent(event);
}

void RcInputSlider::forgetPictures()
{
    backdrop = QPixmap();
    groove = QPixmap();
    handle = QPixmap();
    pictured = false;
    layered = false;
    handlePlaces.clear();
}

QRect RcInputSlider::handleAt(int position)
{
    const auto ask = [this, position] {
        QStyleOptionSlider option = paintOption();
        option.sliderPosition = position;
        option.sliderValue = position;
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    };
    const qint64 places = qint64(maximum()) - minimum() + 1;
    if (places > kMostHandlePlaces || position < minimum() || position > maximum())
        return ask();
    if (handlePlaces.empty())
        handlePlaces.resize(std::size_t(places));
    QRect &place = handlePlaces[std::size_t(position - minimum())];
    if (place.isNull())
        place = ask();
    return place;
}

void RcInputSlider::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || !layered) {
        // A new range or orientation moves every handle place; until the pictures are drawn,
        // the slider is repainted whole.
        if (change != SliderValueChange)
            forgetPictures();
        QSlider::sliderChange(change);
        return;
    }
    // The rest of the slider is the groove's picture, which shows the same at any value.
    const QRect place = handleAt(sliderPosition());
    if (place == shownHandle)
        return;
    // A handle that moves a few pixels leaves one rectangle to repaint, a jump two.
    if (place.intersects(shownHandle.adjusted(-1, -1, 1, 1)) && place.top() == shownHandle.top()
        && place.height() == shownHandle.height()) {
        update(place.united(shownHandle));
    } else {
        update(shownHandle);
        update(place);
    }
    shownHandle = place;
}

void RcInputSlider::drawPictures(const QStyleOptionSlider &option)
{
    forgetPictures();
    const qreal ratio = devicePixelRatioF();
    const auto blank = [ratio](QSize size) {
        QPixmap picture(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        return picture;
    };
    backdrop = blank(size());
    if (QWidget *parent = parentWidget())
        parent->render(&backdrop, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);

    // The options for some of the slider's parts with the handle at a position.
    const auto at = [&option](int position, QStyle::SubControls parts) {
        QStyleOptionSlider moved = option;
        moved.sliderPosition = position;
        moved.sliderValue = position;
        moved.subControls = parts;
        return moved;
    };
    const QStyle::SubControls grooveParts = option.subControls & ~QStyle::SC_SliderHandle;
    groove = backdrop;
    drawSlider(at(option.sliderPosition, grooveParts), &groove, this);
    // Every place now, while the page is drawn, rather than one by one as the inputs move.
    if (qint64(maximum()) - minimum() < kMostHandlePlaces) {
        for (int position = minimum(); position <= maximum(); ++position)
            handleAt(position);
    }
    const QRect place = handleAt(option.sliderPosition);
    handle = blank(place.size());
    drawSlider(at(option.sliderPosition, QStyle::SC_SliderHandle), &handle, this, place.topLeft());

    // The pictures stand for the style's drawing only if the groove does not follow the handle
    // and the handle over the groove is what the style draws, at either end.
    const auto drawn = [this](const QStyleOptionSlider &parts) {
        QPixmap picture = backdrop;
        drawSlider(parts, &picture, this);
        return picture.toImage();
    };
    const auto layers = [this](int position) {
        QPixmap picture = groove;
        {
            QPainter painter(&picture);
            painter.drawPixmap(handleAt(position).topLeft(), handle);
        }
        return picture.toImage();
    };
    const QImage grooveImage = groove.toImage();
    layered = true;
    for (const int end : {minimum(), maximum()}) {
        layered = layered && drawn(at(end, grooveParts)) == grooveImage
                  && drawn(at(end, option.subControls)) == layers(end);
    }
    if (layered)
        backdrop = QPixmap();
    drawnState = option.state;
    drawnActiveParts = option.activeSubControls;
    drawnRect = option.rect;
    pictured = true;
}

void RcInputSlider::paintEvent(QPaintEvent *event)
{
    const QStyleOptionSlider option = paintOption();
    if (!pictured || option.state != drawnState || option.activeSubControls != drawnActiveParts
        || option.rect != drawnRect)
        drawPictures(option);
    if (!layered) {
        {
            QPainter painter(this);
            painter.drawPixmap(0, 0, backdrop);
        }
        QSlider::paintEvent(event);
        return;
    }
    shownHandle = handleAt(option.sliderPosition);
    QPainter painter(this);
    painter.drawPixmap(0, 0, groove);
    painter.drawPixmap(shownHandle.topLeft(), handle);
}
