#include "commandline.h"
#include "mainwidget.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "supportlog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Answered before the application object exists, which needs a display.
    if (const CommandLine::Request request = CommandLine::request(argc, argv);
        request != CommandLine::Request::None)
        return CommandLine::answer(request);

    QApplication app(argc, argv);
    Startup::setIdentity();

    const SingleInstanceGuard guard(QCoreApplication::applicationFilePath());
    if (guard.isRunning())
        return Startup::showRunningInstanceNotice();

    QApplication::setPalette(Startup::applicationPalette());
    // Only the copy that runs keeps the log, in the user's data folder, which the names decide.
    SupportLog::install();

    int result = 0;
    {
        mainWidget window;
        window.setWindowTitle(QLatin1String(Startup::kWindowTitle));
        window.show();
        result = QApplication::exec();
    }
    return result;
}
