/*
 * Hands out the shared palettes, fonts and style sheets without keeping state between calls. The
 * looks come from constants here, while the pages' style sheet is read from the resources on each
 * call and is the one that can fail.
 */
#include "shelllook.h"

#include <QFile>

namespace ShellLook {

QPalette windowTextPalette(const QColor &colour)
{
    // Only WindowText is marked as set, so a widget given this palette still inherits its other
    // colours.
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    return palette;
}

QFont arial(QFont::Weight weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setWeight(weight);
    return font;
}

QColor focusColour()
{
    // The same colour as #00cccc in the button style's focus rule; change both together.
    return QColor(0x00, 0xcc, 0xcc);
}

// Among rules of equal weight the later one wins, so a focused button that is held down shows the
// pressed frame, not the focus ring.
const char *commandButtonStyle()
{
    // The padding keeps a text off the frame, in the longer of the two languages too.
    return "QPushButton {border: 1px solid #222222; border-radius: 4px; min-width: 80px; color: black;"
           " padding: 1px 6px;"
           " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #b9ccdd, stop: 0.08 #87cee2,"
           " stop: 0.16 #7bbbdf, stop: 0.24 #44afdb, stop: 0.32 #229ed1, stop: 0.4 #0f95ca,"
           " stop: 0.48 #018dc8, stop: 0.56 #0086c2, stop: 0.64 #007dba, stop: 0.72 #0175b2,"
           " stop: 0.8 #0272b1, stop: 0.88 #0b75b3, stop: 1 #0b75b3);}"
           "QPushButton:hover {border: 1px solid #222222; border-radius: 4px;"
           " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #ffffff, stop: 0.4 #eeeeee,"
           " stop: 0.5 #dddddd, stop: 1.0 #cccccc);}"
           // The button Space would press, reached by Tab or by its Alt key.
           "QPushButton:focus {border: 2px solid #00cccc;}"
           "QPushButton:pressed {border: 2px solid #000000; border-radius: 4px;"
           " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #aaaaaa, stop: 0.4 #dddddd,"
           " stop: 0.5 #eeeeee, stop: 1.0 #ffffff);}";
}

QString pageStyleSheet(QString *problem)
{
    QFile sheet{QLatin1String(kPageStyleSheetPath)};
    if (!sheet.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = sheet.errorString();
        return {};
    }
    QByteArray text = sheet.readAll();
    // A sheet that begins with a NUL comes back empty with `problem` untouched.
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text.truncate(end);
    return QString::fromLatin1(text);
}

} // namespace ShellLook
