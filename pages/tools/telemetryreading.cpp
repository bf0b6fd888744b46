#include "telemetryreading.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// The margins a line edit keeps between its contents and its text, in pixels.
constexpr int kLineMarginPx = 2;
// Pictures kept of the latest texts: a still gimbal's gyroscope readings take about seven values.
constexpr qsizetype kPicturesKept = 8;

// Characters the line edit would show as spaces or lay out right to left.
bool isPlainText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar::ObjectReplacementCharacter)
            return false;
    }
    return !text.isRightToLeft();
}

} // namespace

TelemetryReading::TelemetryReading(QWidget *parent)
    : QLineEdit(parent)
{
    // As the line edit's own: the glyphs stay with the layout between paints.
    layout.setCacheEnabled(true);
    // A reading is a sign, digits and a point, which need no shaping: each new text is laid out
    // from the font's own glyphs and advances, the same ones shaping would give them. Only this
    // attribute is set, so the font follows the page's in every other respect.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
}

bool TelemetryReading::showsPlainly(const QString &text) const
{
    return isReadOnly() && !hasFocus() && !hasSelectedText() && echoMode() == Normal && inputMask().isEmpty()
        && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && actions().isEmpty() && !isClearButtonEnabled()
        && layoutDirection() == Qt::LeftToRight && (!text.isEmpty() || placeholderText().isEmpty())
        && isPlainText(text);
}

void TelemetryReading::layOut(const QString &text)
{
    // As the line edit lays out its own text: one line, as wide as the text.
    layout.setFont(font());
    layout.setText(text);
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    laidOut = text;
    laidOutOnce = true;
}

bool TelemetryReading::textFits() const
{
    return qRound(layout.lineAt(0).naturalTextWidth()) + 1 <= line.width();
}

void TelemetryReading::takePanel(const QStyleOptionFrame &option)
{
    const qreal ratio = devicePixelRatioF();
    pictures.clear();
    panelRect = option.rect;
    panelState = int(option.state);
    panelPixelRatio = ratio;
    panelTextMargins = textMargins();
    // A picture drawn at a fractional scale would not match the panel drawn in place.
    panelIsOpaque = false;
    if (ratio != std::floor(ratio) || option.rect.isEmpty()) {
        panel = QImage();
        return;
    }
    panel = QImage(option.rect.size() * int(ratio), QImage::Format_ARGB32_Premultiplied);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    {
        QPainter painter(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    }
    // Only a panel that covers every pixel of its own looks the same over whatever lies behind.
    panelIsOpaque = true;
    for (int y = 0; y < panel.height() && panelIsOpaque; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(panel.constScanLine(y));
        for (int x = 0; x < panel.width(); ++x) {
            if (qAlpha(pixels[x]) != 255) {
                panelIsOpaque = false;
                break;
            }
        }
    }
    // Where the line edit clips and places its text, centred on the line as it centres it.
    contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    line = QRect(contents.x() + kLineMarginPx, contents.y() + (contents.height() - metrics.height() + 1) / 2,
                 contents.width() - 2 * kLineMarginPx, metrics.height());
}

const QImage *TelemetryReading::pictureOf(const QString &text)
{
    for (qsizetype i = pictures.size() - 1; i >= 0; --i) {
        if (pictures[i].text == text) {
            if (i != pictures.size() - 1)
                pictures.append(pictures.takeAt(i));
            return &pictures.last().image;
        }
    }
    if (!laidOutOnce || text != laidOut)
        layOut(text);
    if (!textFits())
        return nullptr;
    QImage image = panel.copy();
    {
        QPainter painter(&image);
        painter.setClipRect(contents);
        painter.setPen(palette().text().color());
        // The line edit keeps the baseline where the font puts it, whatever the text's own ascent.
        const int ascentShift = qRound(layout.lineAt(0).ascent()) - fontMetrics().ascent();
        layout.draw(&painter, QPointF(line.topLeft() - QPoint(0, ascentShift)), {}, QRectF(contents));
    }
    if (pictures.size() == kPicturesKept)
        pictures.removeFirst();
    // Opaque, the picture is copied onto the window rather than blended.
    pictures.append({text, image.convertToFormat(QImage::Format_RGB32)});
    return &pictures.last().image;
}

void TelemetryReading::paintEvent(QPaintEvent *event)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QString shown = text();
    const bool plain = showsPlainly(shown);
    const bool samePanel = !panel.isNull() && option.rect == panelRect && int(option.state) == panelState
        && devicePixelRatioF() == panelPixelRatio && textMargins() == panelTextMargins;
    if (plain && samePanel && panelIsOpaque && placedAsPainted) {
        if (const QImage *picture = pictureOf(shown)) {
            QPainter painter(this);
            painter.drawImage(QPoint(0, 0), *picture);
            return;
        }
    }
    QLineEdit::paintEvent(event);
    if (!plain) {
        placedAsPainted = false;
        return;
    }
    if (!samePanel)
        takePanel(option);
    if (!laidOutOnce || shown != laidOut)
        layOut(shown);
    // Plain text that fits is where the pictures put it.
    placedAsPainted = !panel.isNull() && textFits();
}

void TelemetryReading::forgetPanel()
{
    panel = QImage();
    pictures.clear();
    placedAsPainted = false;
}

void TelemetryReading::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        laidOutOnce = false;
        forgetPanel();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
        forgetPanel();
        break;
    default:
        break;
    }
}
