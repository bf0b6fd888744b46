#pragma once

// The few looks the window's pieces share: palettes with one text colour, the "Arial" fonts and
// the blue command buttons' style sheet, the colour that shows where the keyboard is, and the
// pages' style sheet.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace ShellLook {

// The default palette with this window-text colour in every colour group.
QPalette windowTextPalette(const QColor &colour);
// "Arial" at the default size.
QFont arial(QFont::Weight weight);
// The ring around the control the keyboard works on, as the style sheets draw it too.
QColor focusColour();
// The blue gradient push button: normal, under the pointer and pressed.
const char *commandButtonStyle();

// Where the pages' style sheet is among the resources.
inline constexpr char kPageStyleSheetPath[] = "://LUMK4R.qss";
// The pages' style sheet, up to its first NUL byte; empty, with why in `problem`, when it does
// not open.
QString pageStyleSheet(QString *problem = nullptr);

} // namespace ShellLook
