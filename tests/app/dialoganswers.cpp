/*
 * Builds callbacks that share one record with the test, so answers set after dialogs() was called
 * still count. Each callback notes what was asked before it answers.
 */
#include "dialoganswers.h"

#include <QDialog>
#include <QMenu>

DialogAnswers::DialogAnswers()
    : record(std::make_shared<Record>())
{
}

UserDialogs DialogAnswers::dialogs() const
{
    // The callbacks hold the record itself and not this object, so they still work when this
    // object is assigned anew or destroyed.
    const std::shared_ptr<Record> seen = record;
    UserDialogs answers;
    answers.chooseFile = [seen](QWidget *parent, const FileDialogRequest &request) {
        // The stored pointer turns null once the parent is destroyed, so whether there was one is
        // noted separately.
        seen->filesAsked.append({parent, parent != nullptr, request});
        return seen->files.isEmpty() ? QString() : seen->files.takeFirst();
    };
    answers.showMessage = [seen](QWidget *parent, const MessageBoxRequest &request) {
        seen->messagesAsked.append({parent, parent != nullptr, request});
        if (!seen->buttons.isEmpty())
            return seen->buttons.takeFirst();
        return (request.buttons & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    };
    answers.runDialog = [seen](QDialog &dialog) {
        seen->dialogsRun << QString::fromLatin1(dialog.metaObject()->className());
        if (seen->dialog)
            return seen->dialog(dialog);
        return int(QDialog::Rejected);
    };
    answers.runMenu = [seen](QMenu &menu, const QPoint &) {
        ++seen->menusRun;
        if (seen->menu)
            seen->menu(menu);
    };
    return answers;
}
