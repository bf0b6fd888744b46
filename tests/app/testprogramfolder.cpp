/*
 * Fills a temporary folder with copies of the built translations.
 */
#include "testprogramfolder.h"

#include <QDir>
#include <QFile>

TestProgramFolder::TestProgramFolder()
{
    const QDir built(QStringLiteral(LUMK4R_LANGUAGE_FOLDER));
    const QStringList translations = built.entryList({QStringLiteral("*.qm")}, QDir::Files);
    // Without any translations the loop below would copy nothing and still pass, so an empty list
    // counts as invalid.
    valid = dir.isValid() && !translations.isEmpty() && QDir(dir.path()).mkpath(QStringLiteral("language"));
    for (const QString &name : translations)
        valid = valid && QFile::copy(built.filePath(name), dir.filePath(QStringLiteral("language/") + name));
}
