#pragma once

// The dialogs through which a window asks the user for a file or an answer, or tells them
// something: the toolkit's modal dialogs in the program. Each page and the main window hold one
// set; the tests hold answers of their own in its place, so that no test waits on a dialog.

#include "dialogfolder.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <utility>

class QDialog;
class QMenu;
class QPoint;
class QWidget;

// What a file dialog is opened with.
struct FileDialogRequest {
    QString title;
    QString folder;
    QString nameFilter;
    // Save mode; otherwise open mode. Either way any name may be typed, even of no file.
    bool save = false;
};

// What a message box shows.
struct MessageBoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Buttons of `buttons` shown with a text of their own ("Restart Now" on Yes); the answer is
    // still the standard button.
    QList<std::pair<QMessageBox::StandardButton, QString>> buttonTexts;
};

struct UserDialogs {
    // The first file the user chose; empty when they cancelled or closed the dialog.
    std::function<QString(QWidget *parent, const FileDialogRequest &request)> chooseFile;
    // The button the user pressed; the box's escape button when they closed it.
    std::function<QMessageBox::StandardButton(QWidget *parent, const MessageBoxRequest &request)> showMessage;
    // Runs a dialog of the program's own until the user ends it: QDialog::Accepted or Rejected.
    std::function<int(QDialog &dialog)> runDialog;
    // Opens a menu at a point of the screen; returns once it is closed, its action triggered.
    std::function<void(QMenu &menu, const QPoint &at)> runMenu;

    // The toolkit's own modal dialogs.
    static UserDialogs toolkit();
    // These dialogs, whose file dialogs open in the folder kept (the request's own folder while
    // none is kept) and keep the folder of each file the user chooses.
    UserDialogs openingIn(const DialogFolder &folder) const;
};
