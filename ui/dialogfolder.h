#pragma once

// Where the pages' file dialogs open: the folder of the file the user chose last. The shell keeps
// it in "sys.ini" and puts it into the dialogs it hands the pages (UserDialogs::openingIn); a
// page given plain dialogs opens where it always did.

#include <QString>

#include <functional>

struct DialogFolder {
    // The folder to open in, or the fallback when none is known or it has gone.
    std::function<QString(const QString &fallback)> folder;
    // Keeps the folder that holds the file the user has just chosen.
    std::function<void(const QString &chosenFile)> remember;

    QString folderOr(const QString &fallback) const { return folder ? folder(fallback) : fallback; }
    void keep(const QString &chosenFile) const
    {
        if (remember)
            remember(chosenFile);
    }
};
