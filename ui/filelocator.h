#pragma once

// Where the program's own files are: the translations, the manuals, the sibling programs, the
// help documents and the package list. Each is looked for where the program has always looked
// (beside the program, or in the working directory), and then in the data folder of an
// installed prefix, "../share/lumk4r" from the program's folder. One place answers for all of
// them, so a program started from the desktop menu, from another folder or from its build
// folder finds the same files.

#include <QString>

class FileLocator
{
public:
    // This program's folder and the working directory as they are now.
    FileLocator();
    FileLocator(const QString &programFolder, const QString &workingFolder);

    QString programFolder() const { return program; }
    // The installed data folder, whether or not it exists: "../share/lumk4r" from the
    // program's folder, cleaned.
    QString dataFolder() const;
    // Whether the program runs from an installed prefix: its data folder exists.
    bool runsInstalled() const;

    // A file or folder kept beside the program (translations, "Manual", the feedback and
    // updater programs): in the program's folder, else in the data folder. When neither holds
    // it, the path where it belongs, for a message to name: in the data folder of an installed
    // program, else in the program's folder.
    QString besideProgram(const QString &relativePath) const;
    // A file or folder looked for in the working directory (the help documents, the package
    // list): there, else beside the program, else in the data folder. When none holds it, the
    // path in the working directory.
    QString inWorkingFolder(const QString &relativePath) const;

private:
    QString program;
    QString working;
};
