/*
 * Looks for the Chinese translation in two folders and installs the first that loads, or returns a
 * text naming both folders.
 */
#include "clilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace CliLanguage {

namespace {

const char kChineseFile[] = "LUMK4R_zh.qm";

// Beside the program in a build, in the installed data folder otherwise, as the program looks.
QStringList languageFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {QDir(program).filePath(QStringLiteral("language")),
            QDir::cleanPath(QDir(program).filePath(QStringLiteral(LUMK4R_DATA_FROM_PROGRAM "/language")))};
}

} // namespace

QString install(const QString &code)
{
    // A code other than "zh" counts as done, with nothing installed.
    if (code != QLatin1String("zh"))
        return QString();
    // Installing does not pass ownership, so the application as parent keeps the translator alive
    // for as long as texts are looked up; the application must exist by now.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QStringList folders = languageFolders();
    for (const QString &folder : folders) {
        if (translator->load(QString::fromLatin1(kChineseFile), folder)) {
            QCoreApplication::installTranslator(translator);
            return QString();
        }
    }
    delete translator;
    return QStringLiteral("the Chinese texts (%1) are in none of %2").arg(QString::fromLatin1(kChineseFile),
                                                                          folders.join(QStringLiteral(", ")));
}

} // namespace CliLanguage
