#pragma once

// Answers the modal boxes and popup menus that the code under test opens and waits on: the
// next one to appear is handed to a callback, which inspects it and closes it.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMenu;
class QMessageBox;

class DialogDriver
{
public:
    // Calls `handle` from the event loop with the next popup menu to open.
    static void onNextMenu(std::function<void(QMenu *)> handle);
    // Calls `handle` with the next modal message box to open, then closes it if it is still open.
    static void onNextMessageBox(std::function<void(QMessageBox *)> handle);
};

// What a message box showed, kept for the test to check after the box is gone.
struct SeenMessageBox {
    bool shown = false;
    QString title;
    QString text;
    int icon = 0;
};
