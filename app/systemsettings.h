#pragma once

// "sys.ini": the interface language and the port used last. It lives beside the program in the
// portable layout (the build folder, or the program unpacked with its files beside it). When the
// program runs from an installed prefix, or its folder cannot be written, it lives in the user's
// configuration folder.
// Every access opens the file afresh and closes it, so nothing stays open between accesses.

#include "languagecode.h"

#include <QString>
#include <QVariant>

class SystemSettings
{
public:
    static constexpr char kFileName[] = "sys.ini";
    static constexpr char kLanguageKey[] = "System/lang";
    static constexpr char kPortKey[] = "System/Port";
    static constexpr char kFolderKey[] = "System/Folder";

    // The running program's settings; its folder is probed once.
    SystemSettings();
    // The settings of a program in this folder, with the user's configuration folder. The window
    // makes one and keeps it, so the folder is probed once.
    explicit SystemSettings(const QString &programFolder);
    SystemSettings(const QString &programFolder, const QString &userFolder, bool programFolderWritable);

    // The file that is written.
    QString filePath() const;

    // A LanguageCode; English when missing, not a number or any other number.
    quint8 language() const;
    void setLanguage(quint8 code) const;
    // Empty when no port was saved.
    QString port() const;
    void setPort(const QString &name) const;
    // The folder of the file the user chose last in a file dialog; the fallback when none was
    // saved (an older sys.ini) or the folder has gone.
    QString folder(const QString &fallback) const;
    // Keeps the folder that holds this file.
    void setFolderOf(const QString &chosenFile) const;

    // Whether "sys.ini" is kept beside a program in this folder: the folder can be written and
    // is not the program folder of an installed prefix.
    static bool keptBesideProgram(const QString &programFolder);
    // Whether "sys.ini" can be written in this folder.
    static bool folderWritable(const QString &folder);

    // The language code a stored value stands for: Chinese for the integer 1, otherwise English.
    static quint8 languageCode(const QVariant &stored);

private:
    // The file that is read: the written one, or beside the program until that one exists.
    QString readPath() const;
    void write(const char *key, const QString &value) const;

    QString beside;
    QString written;
};
