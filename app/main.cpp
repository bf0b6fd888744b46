#include "commandline.h"
#include "mainwidget.h"
#include "shutdownsignals.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "supportlog.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    // Answered before the application object exists, which needs a display.
    if (const CommandLine::Request request = CommandLine::request(argc, argv);
        request != CommandLine::Request::None)
        return CommandLine::answer(request);

    QApplication app(argc, argv);
    Startup::setIdentity();
    // From here on SIGTERM, SIGINT and SIGHUP wait for the event loop, and with the window there
    // close it as its close button does, without a question nobody is there to answer. The
    // single-instance lock below is taken only once they do.
    const ShutdownSignals shutdownSignals;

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
        QObject::connect(&shutdownSignals, &ShutdownSignals::received, &window, &mainWidget::closeForShutdown);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                         [&window](QSessionManager &) { window.closeForShutdown(QStringLiteral("the session ends")); });
        window.show();
        result = QApplication::exec();
    }
    return result;
}
