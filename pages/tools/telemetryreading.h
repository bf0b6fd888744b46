#pragma once

// A read-only line edit for a reading that changes 20 times a second. It looks and behaves as
// any line edit of the page. While it shows plain text that fits, unselected and without focus,
// it paints a picture: its empty panel as the style draws it, with the text drawn on it as the
// line edit draws it, kept for the last few texts. A still gimbal's readings wander among a
// handful of values, so most paints are one picture instead of the style sheet's border, a new
// text layout and the glyphs. Anything else is painted as a line edit paints itself.

#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QTextLayout>

class QStyleOptionFrame;

class TelemetryReading : public QLineEdit
{
    Q_OBJECT

public:
    explicit TelemetryReading(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Picture {
        QString text;
        QImage image;
    };

    // Whether the line edit would show `text` with nothing but the text on the panel: no
    // selection, cursor, placeholder, icon or mask.
    bool showsPlainly(const QString &text) const;
    // Takes the empty panel and where the text goes for this state of the widget.
    void takePanel(const QStyleOptionFrame &option);
    // Lays out the text as the line edit does, once per text.
    void layOut(const QString &text);
    bool textFits() const;
    // The panel with the text on it, from the kept pictures or drawn now; null if the text does
    // not fit unscrolled.
    const QImage *pictureOf(const QString &text);
    void forgetPanel();

    QImage panel;  // the empty panel as the style draws it; null until taken
    bool panelIsOpaque = false;
    // What the panel was taken for.
    QRect panelRect;
    int panelState = 0;
    qreal panelPixelRatio = 0;
    QMargins panelTextMargins;
    QRect contents;  // where the line edit clips its text
    QRect line;      // where the line edit lays its text out
    QList<Picture> pictures;  // the latest last
    QTextLayout layout;
    QString laidOut;
    bool laidOutOnce = false;
    // The line edit keeps where it last put the text, for updating parts of itself; pictures
    // are painted only after it has painted itself with the text where they put it.
    bool placedAsPainted = false;
};
