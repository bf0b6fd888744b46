/*
 * Resolves relative names against folders fixed at construction and takes the first path that
 * exists. The two searches differ in which folder they try first and in the path they return when
 * nothing is found.
 */
#include "filelocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef LUMK4R_DATA_FROM_PROGRAM
// The build passes the installed layout's own path; this is GNUInstallDirs' default.
#define LUMK4R_DATA_FROM_PROGRAM "../share/lumk4r"
#endif

namespace {

QString joined(const QString &folder, const QString &relativePath)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + relativePath);
}

} // namespace

FileLocator::FileLocator()
    : FileLocator(QCoreApplication::applicationDirPath(), QDir::currentPath())
{
}

FileLocator::FileLocator(const QString &programFolder, const QString &workingFolder)
    : program(QDir::cleanPath(programFolder))
    , working(QDir::cleanPath(workingFolder))
{
}

QString FileLocator::dataFolder() const
{
    // With the default path, a program in "/usr/bin" gets "/usr/share/lumk4r", as cleanPath()
    // folds the "..".
    return joined(program, QStringLiteral(LUMK4R_DATA_FROM_PROGRAM));
}

bool FileLocator::runsInstalled() const
{
    return QFileInfo(dataFolder()).isDir();
}

QString FileLocator::besideProgram(const QString &relativePath) const
{
    const QString beside = joined(program, relativePath);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = joined(dataFolder(), relativePath);
    // The installed test comes second, so a build folder without a data folder falls through to
    // the path beside the program.
    if (QFileInfo::exists(installed) || runsInstalled())
        return installed;
    return beside;
}

QString FileLocator::inWorkingFolder(const QString &relativePath) const
{
    const QString inWorking = joined(working, relativePath);
    if (QFileInfo::exists(inWorking))
        return inWorking;
    // A copy beside the program wins over an installed one.
    for (const QString &folder : {program, dataFolder()}) {
        const QString candidate = joined(folder, relativePath);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return inWorking;
}
