// gimbal-sim: the LUM K-4R gimbal's controller and boot loader on a pseudo-terminal.

#include "controlchannel.h"
#include "quitsignals.h"
#include "simoptions.h"
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// A runtime directory that is unset or missing gives way to the temporary directory, where the
// user ID in the name keeps users' ports apart.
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
    parser.setApplicationDescription(
        QStringLiteral("The LUM K-4R gimbal's controller and boot loader on a pseudo-terminal.\n"
                       "The first line on standard output is the port's path. Then each line on standard input\n"
                       "is a command (%1) and gets one answer line. See the gimbal-sim(1) manual page.")
            .arg(QLatin1String(sim::kControlCommands)));
    parser.addHelpOption();
    for (const sim::SimOption &option : sim::simOptions()) {
        const QString name = QLatin1String(option.name);
        const QString description = QLatin1String(option.description);
        if (*option.valueName)
            parser.addOption(QCommandLineOption(name, description, QLatin1String(option.valueName)));
        else
            parser.addOption(QCommandLineOption(name, description));
    }
    // For sim/README.md, whose table of options is this one.
    QCommandLineOption markdownOption(QStringLiteral("options-markdown"), QStringLiteral("print the options as a table"));
    markdownOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(markdownOption);
    // process() itself ends the program on --help or an unknown option, so nothing below has to
    // handle either.
    parser.process(app);
    // Answered before a Simulator exists, so printing the table opens no port.
    if (parser.isSet(markdownOption)) {
        std::printf("%s", qPrintable(sim::simOptionsMarkdown()));
        return 0;
    }

    sim::Simulator simulator;
    QString error;
    // Options take effect in the table's order, whatever their order on the command line, and the
    // first one refused ends the program before start().
    for (const sim::SimOption &option : sim::simOptions()) {
        const QString name = QLatin1String(option.name);
        if (!parser.isSet(name))
            continue;
        // A flag has no value of its own, so its presence is passed on as "1".
        const QString value = *option.valueName ? parser.value(name) : QStringLiteral("1");
        if (!sim::applySimOption(option, simulator, value, &error))
            return fail(error);
    }
    if (!simulator.start(defaultPortPath(), &error))
        return fail(error);

    std::printf("%s\n", qPrintable(simulator.portPath()));
    // Into a pipe, stdout is fully buffered: without the flush, a program waiting for the path
    // would not get it while the event loop runs.
    std::fflush(stdout);

    // Declared after the simulator its callback refers to, so it is destroyed first.
    sim::ControlChannel control([&simulator](const QString &line) { return simulator.control(line); });
    // Queued, so the quit runs from the event loop once the call that raised the signal has
    // returned; a direct quit() before exec() would be lost.
    QObject::connect(&simulator, &sim::Simulator::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    sim::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &sim::QuitSignals::quitRequested, &app, &QCoreApplication::quit);
    return app.exec();
}
