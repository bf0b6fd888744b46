#include "commandline.h"
#include "instancechannel.h"
#include "logcategories.h"
#include "mainwidget.h"
#include "shutdownsignals.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "supportlog.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    // As the user gave them, before the toolkit takes its own out: kept for a start again after
    // a change of language.
    const QStringList arguments = Startup::startArguments(argc, argv);
    // Answered before the application object exists, which needs a display.
    if (const CommandLine::Request request = CommandLine::request(arguments);
        request != CommandLine::Request::None)
        return CommandLine::answer(request);

    Startup::setDisplayDefaults();
    QApplication app(argc, argv);
    Startup::setIdentity();
    // From here on SIGTERM, SIGINT and SIGHUP wait for the event loop, and with the window there
    // close it as its close button does, without a question nobody is there to answer. The
    // single-instance lock below is taken only once they do.
    const ShutdownSignals shutdownSignals;

    SingleInstanceGuard guard(QCoreApplication::applicationFilePath());
    if (guard.isRunning()) {
        // The running copy's window comes to the front, under the notice.
        (void)InstanceChannel::askToRaise(guard.lockFilePath());
        return Startup::showRunningInstanceNotice();
    }

    QApplication::setPalette(Startup::applicationPalette());
    // Only the copy that runs keeps the log, in the user's data folder, which the names decide.
    // Its lines reach the terminal only when asked for.
    SupportLog::install(SupportLog::defaultFolder(),
                        SupportLog::echoFor(CommandLine::verbose(arguments)));

    int result = 0;
    {
        mainWidget window;
        window.setWindowTitle(QLatin1String(Startup::kWindowTitle));
        const InstanceChannel channel(guard.lockFilePath());
        QObject::connect(&channel, &InstanceChannel::raiseRequested, &window, &mainWidget::bringToFront);
        QObject::connect(&shutdownSignals, &ShutdownSignals::received, &window, &mainWidget::closeForShutdown);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                         [&window](QSessionManager &) { window.closeForShutdown(QStringLiteral("the session ends")); });
        window.show();
        result = QApplication::exec();
    }
    if (Startup::restartRequested()) {
        guard.release();
        const QString problem = Startup::startAgain(QCoreApplication::applicationFilePath(), arguments);
        if (!problem.isEmpty())
            qCWarning(lcLink).noquote() << "the program could not start again:" << problem;
    }
    return result;
}
