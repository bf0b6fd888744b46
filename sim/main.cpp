// gimbal-sim: the LUM K-4R gimbal's controller and boot loader on a pseudo-terminal.

#include "controlchannel.h"
#include "quitsignals.h"
#include "simsettings.h"
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

QString defaultPortPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/gimbal-sim");
    return QDir::tempPath() + QStringLiteral("/gimbal-sim-%1").arg(::getuid());
}

int fail(const QString &message)
{
    std::fprintf(stderr, "gimbal-sim: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gimbal-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The LUM K-4R gimbal's controller and boot loader on a pseudo-terminal.\n"
        "The first line on standard output is the port's path. Then each line on standard input\n"
        "is a command (set NAME VALUE, unplug, replug, reset, state N, param INDEX VALUE, dump,\n"
        "quit) and gets one answer line. See sim/README.md."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("publish the port as PATH (default %1)").arg(defaultPortPath()),
                                        QStringLiteral("PATH"), defaultPortPath());
    const QCommandLineOption traceOption(QStringLiteral("trace"), QStringLiteral("write a JSON line per frame to FILE"),
                                         QStringLiteral("FILE"));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("keep the parameter block in FILE across restarts"),
                                         QStringLiteral("FILE"));
    const QCommandLineOption flashOutOption(QStringLiteral("flash-out"),
                                            QStringLiteral("write the flashed image to FILE after each flash"),
                                            QStringLiteral("FILE"));
    parser.addOptions({portOption, traceOption, stateOption, flashOutOption});
    for (const sim::SettingInfo &s : sim::kSettings) {
        const QString name = QLatin1String(s.name);
        if (*s.valueName)
            parser.addOption(QCommandLineOption(name, QLatin1String(s.description), QLatin1String(s.valueName)));
        else
            parser.addOption(QCommandLineOption(name, QLatin1String(s.description)));
    }
    parser.process(app);

    sim::Simulator simulator;
    QString error;
    for (const sim::SettingInfo &s : sim::kSettings) {
        const QString name = QLatin1String(s.name);
        if (!parser.isSet(name))
            continue;
        const QString value = *s.valueName ? parser.value(name) : QStringLiteral("1");
        if (!simulator.applySetting(name, value, &error))
            return fail(error);
    }
    if (parser.isSet(traceOption) && !simulator.openTrace(parser.value(traceOption), &error))
        return fail(error);
    if (parser.isSet(stateOption) && !simulator.useStateFile(parser.value(stateOption), &error))
        return fail(error);
    if (parser.isSet(flashOutOption))
        simulator.setFlashOutFile(parser.value(flashOutOption));
    if (!simulator.start(QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(portOption))), &error))
        return fail(error);

    std::printf("%s\n", qPrintable(simulator.portPath()));
    std::fflush(stdout);

    sim::ControlChannel control([&simulator](const QString &line) { return simulator.control(line); });
    QObject::connect(&simulator, &sim::Simulator::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    sim::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &sim::QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    return app.exec();
}
