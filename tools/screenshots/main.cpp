// lumk4r-screenshots: the pictures of the user manual, taken from the real window connected to
// the simulated gimbal. Run it from the program's folder (the help documents and Packages.xml
// are looked for under the working directory), offscreen:
//
//     QT_QPA_PLATFORM=offscreen lumk4r-screenshots --language 1 --out images/zh

#include "shotdirector.h"
#include "startup.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Startup::setIdentity();
    QApplication::setPalette(Startup::applicationPalette());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Takes the user manual's screenshots."));
    parser.addHelpOption();
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("0 English, 1 Chinese."), QStringLiteral("code"),
                                            QStringLiteral("0"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                       QStringLiteral("folder"));
    parser.addOptions({languageOption, outOption});
    parser.process(app);
    bool isNumber = false;
    const uint language = parser.value(languageOption).toUInt(&isNumber);
    if (!isNumber || language > 1 || !parser.isSet(outOption)) {
        std::fprintf(stderr, "lumk4r-screenshots: give --language 0 or 1 and --out FOLDER\n");
        return 2;
    }

    ShotDirector director(parser.value(outOption), quint8(language));
    if (!director.run()) {
        std::fprintf(stderr, "lumk4r-screenshots: %s\n", qPrintable(director.errorString()));
        return 1;
    }
    return 0;
}
