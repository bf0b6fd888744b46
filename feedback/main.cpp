// The feedback program: started by the title bar from the program's folder, with the main
// window's place on the screen to open over.

#include "feedbackcommandline.h"
#include "feedbackwindow.h"
#include "filelocator.h"
#include "languagecode.h"
#include "siblingfiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Answered before the application object exists, which needs a display.
    if (const FeedbackCommandLine::Request request = FeedbackCommandLine::request(argc, argv);
        request != FeedbackCommandLine::Request::None)
        return FeedbackCommandLine::answer(request);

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
    window.openOver(SiblingFiles::centreOver(QCoreApplication::arguments()));
    return QApplication::exec();
}
