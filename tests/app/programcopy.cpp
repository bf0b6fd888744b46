/*
 * Copies the program and the libraries next to it, giving up at the first copy that fails.
 * QFile::copy does not overwrite, so the folder must not hold these files yet.
 */
#include "programcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString copyProgram(const QString &builtProgram, const QString &folder)
{
    const QFileInfo built(builtProgram);
    const QString program = QDir(folder).filePath(built.fileName());
    if (!QFile::copy(built.filePath(), program))
        return QString();
    const QStringList libraries = built.dir().entryList({QStringLiteral("libRomflash.so*")}, QDir::Files);
    for (const QString &library : libraries) {
        if (!QFile::copy(built.dir().filePath(library), QDir(folder).filePath(library)))
            return QString();
    }
    return program;
}
