/*
 * Finds the manuals and sibling programs through FileLocator, starts a program, and passes a
 * rectangle between two programs as command-line text. centreOverArguments() writes that text and
 * centreOver() reads it back, so the two must agree on its format. Failures come back as return
 * values: an empty path, a message or an empty rectangle.
 */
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
    // FileLocator::besideProgram() uses only the program's folder, so the working folder can stay
    // empty.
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

QString startDetached(const QString &programPath, const QStringList &arguments)
{
    const QFileInfo program(programPath);
    // Checked first so that a missing program gets its own message instead of the system's error.
    if (!program.isFile() || !program.isExecutable())
        return QCoreApplication::translate("SiblingFiles", "%1 is not installed beside the program.")
            .arg(QDir::toNativeSeparators(programPath));
    // The member startDetached() uses what is set on the object, so program, arguments and folder
    // have to be set before it.
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setArguments(arguments);
    process.setWorkingDirectory(program.absolutePath());
    if (!process.startDetached())
        return QCoreApplication::translate("SiblingFiles", "Cannot start %1: %2")
            .arg(QDir::toNativeSeparators(programPath), process.errorString());
    return {};
}

QStringList centreOverArguments(const QRect &over)
{
    // QRect(100, 50, 800, 600) becomes "--centre-over" and "100,50,800,600".
    return {QLatin1String(kCentreOverOption),
            QStringLiteral("%1,%2,%3,%4").arg(over.x()).arg(over.y()).arg(over.width()).arg(over.height())};
}

QRect centreOver(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QLatin1String(kCentreOverOption));
    if (at < 0 || at + 1 >= arguments.size())
        return {};
    const QStringList numbers = arguments.at(at + 1).split(QLatin1Char(','));
    if (numbers.size() != 4)
        return {};
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Negative numbers pass, as a screen left of the main one needs: "-1920,0,800,600" is
        // accepted.
        values[i] = numbers.at(i).toInt(&ok);
        if (!ok)
            return {};
    }
    const QRect over(values[0], values[1], values[2], values[3]);
    // Four numbers may still name no area: a width of 0 gives the empty rectangle.
    return over.isValid() ? over : QRect();
}

} // namespace SiblingFiles
