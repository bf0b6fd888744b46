#pragma once

// The Alt keys of the window's main buttons, in one table for the whole window, so that no two
// buttons share a key. A button's text stays as it reads: its key's letter is underlined where
// the text has it, and its tool tip names the key. A key reaches only a button on screen:
// Alt+I imports on the Tool page and does nothing elsewhere.

#include <QKeySequence>

class QWidget;

namespace AccessKeys {

// Gives every button of the table found under this widget its key.
void give(QWidget *root);
// The key of the button with this object name; empty for a button without one.
QKeySequence of(const QString &buttonName);

} // namespace AccessKeys
