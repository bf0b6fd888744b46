#pragma once

// The few looks the window's pieces share: palettes with one text colour, the "Arial" fonts and
// the blue command buttons' style sheet.

#include <QColor>
#include <QFont>
#include <QPalette>

namespace ShellLook {

// The default palette with this window-text colour in every colour group.
QPalette windowTextPalette(const QColor &colour);
// "Arial" at the default size.
QFont arial(QFont::Weight weight);
// The blue gradient push button: normal, under the pointer and pressed.
const char *commandButtonStyle();

} // namespace ShellLook
