/*
 * Binds the dialog set to Qt's modal dialogs, and wraps such a set so that its file dialogs
 * remember a folder. Callers go through the stored functions, so a wrapped set is used just like a
 * plain one.
 */
#include "userdialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>

namespace {

QString runFileDialog(QWidget *parent, const FileDialogRequest &request)
{
    // A dialog object rather than the static helpers: their open mode would refuse a name of no
    // file, which the pages look for and report themselves.
    QFileDialog dialog(parent, request.title, request.folder, request.nameFilter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QMessageBox::StandardButton runMessageBox(QWidget *parent, const MessageBoxRequest &request)
{
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    box.setInformativeText(request.informativeText);
    // button() gives null for a button the box does not have, so a text for one is skipped.
    for (const auto &[button, text] : request.buttonTexts) {
        if (QAbstractButton *shown = box.button(button))
            shown->setText(text);
    }
    // NoButton leaves the choice of default to QMessageBox.
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

UserDialogs UserDialogs::toolkit()
{
    UserDialogs dialogs;
    dialogs.chooseFile = runFileDialog;
    dialogs.showMessage = runMessageBox;
    dialogs.runDialog = [](QDialog &dialog) { return dialog.exec(); };
    dialogs.runMenu = [](QMenu &menu, const QPoint &at) { menu.exec(at); };
    return dialogs;
}

UserDialogs UserDialogs::openingIn(const DialogFolder &folder) const
{
    UserDialogs remembering = *this;
    // The lambda holds copies of the old function and of the folder's functions, so it does not
    // depend on this set staying alive. Calling the old function through its copy also keeps the
    // new one from calling itself.
    remembering.chooseFile = [choose = chooseFile, folder](QWidget *parent, const FileDialogRequest &request) {
        FileDialogRequest where = request;
        where.folder = folder.folderOr(request.folder);
        const QString chosen = choose(parent, where);
        // A cancelled dialog returns an empty name and must not replace the folder kept.
        if (!chosen.isEmpty())
            folder.keep(chosen);
        return chosen;
    };
    return remembering;
}
