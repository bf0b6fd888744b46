#pragma once

// Stands in for the user at a window's dialogs: notes every file dialog, message box, dialog of
// the program's own and menu it asks for, and answers each at once with what the test set up.
// Nothing modal runs, so no test can wait on a dialog.

#include "userdialogs.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class DialogAnswers
{
public:
    struct AskedFile {
        QPointer<QWidget> parent;
        bool hadParent = false;
        FileDialogRequest request;
    };
    struct AskedMessage {
        QPointer<QWidget> parent;
        bool hadParent = false;
        MessageBoxRequest request;
    };

    struct Record {
        // The files the next file dialogs are answered with, in turn; an empty name cancels.
        // With none left, a file dialog is cancelled.
        QStringList files;
        // The buttons the next message boxes are answered with, in turn. With none left, a box
        // is closed, which answers with its escape button: No when it has one, else Ok.
        QList<QMessageBox::StandardButton> buttons;
        // Answers a dialog of the program's own; without it the dialog is rejected.
        std::function<int(QDialog &)> dialog;
        // Picks from a menu; without it the menu is closed with nothing picked.
        std::function<void(QMenu &)> menu;

        QList<AskedFile> filesAsked;
        QList<AskedMessage> messagesAsked;
        QStringList dialogsRun;   // their class names
        int menusRun = 0;
    };

    DialogAnswers();

    // The answers, for the window; they stay valid as long as the window holds them.
    UserDialogs dialogs() const;

    Record *operator->() const { return record.get(); }
    Record &operator*() const { return *record; }

private:
    std::shared_ptr<Record> record;
};
