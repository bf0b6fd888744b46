#include "siblingfiles.h"

#include "filelocator.h"
#include "languagecode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace SiblingFiles {

namespace {

QString besideProgram(const QString &programFolder, const QString &relativePath)
{
    return FileLocator(programFolder, QString()).besideProgram(relativePath);
}

QString programFile(const QString &programFolder, const QString &baseName)
{
#ifdef Q_OS_WIN
    return besideProgram(programFolder, baseName + QLatin1String(".exe"));
#else
    return besideProgram(programFolder, baseName);
#endif
}

} // namespace

QString manualPath(const QString &programFolder, quint8 language)
{
    switch (language) {
    case LanguageEnglish:
        return besideProgram(programFolder, QStringLiteral("Manual/LUM-K-4R-en.pdf"));
    case LanguageChinese:
        return besideProgram(programFolder, QStringLiteral("Manual/LUM K-4R-cn.pdf"));
    default:
        return {};
    }
}

QString feedbackProgramPath(const QString &programFolder)
{
    return programFile(programFolder, QStringLiteral("Voxline"));
}

QString updaterProgramPath(const QString &programFolder)
{
    return programFile(programFolder, QStringLiteral("Updater"));
}

QString startDetached(const QString &programPath)
{
    const QFileInfo program(programPath);
    if (!program.isFile() || !program.isExecutable())
        return QCoreApplication::translate("SiblingFiles", "%1 is not installed beside the program.")
            .arg(QDir::toNativeSeparators(programPath));
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setWorkingDirectory(program.absolutePath());
    if (!process.startDetached())
        return QCoreApplication::translate("SiblingFiles", "Cannot start %1: %2")
            .arg(QDir::toNativeSeparators(programPath), process.errorString());
    return {};
}

} // namespace SiblingFiles
