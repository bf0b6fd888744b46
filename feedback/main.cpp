// The feedback program: started by the title bar from the program's folder, with no arguments.

#include "feedbackwindow.h"
#include "filelocator.h"
#include "languagecode.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's names, so that its data and configuration folders are the ones read here.
    QCoreApplication::setOrganizationName(QStringLiteral("VELKO"));
    QCoreApplication::setApplicationName(QStringLiteral("LUM K-4R"));

    // The program's language, from its sys.ini: 1 Chinese, anything else English. A system-wide
    // install keeps it in the user's configuration folder.
    const QString folder = QCoreApplication::applicationDirPath();
    const ReportContents::Sources sources = ReportContents::Sources::standard();
    QString iniPath = QDir(sources.configFolder).filePath(QStringLiteral("sys.ini"));
    if (!QFileInfo::exists(iniPath))
        iniPath = QDir(folder).filePath(QStringLiteral("sys.ini"));
    const QSettings settings(iniPath, QSettings::IniFormat);
    QTranslator translator;
    const bool chinese = settings.value(QStringLiteral("System/lang")).toInt() == LanguageChinese;
    // Beside the program, or in the data folder of an installed prefix.
    if (translator.load(FileLocator().besideProgram(chinese ? QStringLiteral("language/LUMK4R_zh.qm")
                                                            : QStringLiteral("language/LUMK4R_en.qm"))))
        QCoreApplication::installTranslator(&translator);

    FeedbackWindow window(sources);
    window.show();
    return QApplication::exec();
}
