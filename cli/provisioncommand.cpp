/*
 * Provisions many gimbals at once by starting this program again for each port, or handles one
 * gimbal itself when called as such a worker. Both roles pass the same checks of files and port
 * names first. The parent then waits in an event loop while the workers' signals count them down,
 * print their progress and, after Ctrl+C, ask them to stop. Once the last has ended, it collects a
 * row from each, writes the report if one is wanted, and prints a table or one JSON document;
 * worseOf() folds the results into the exit code.
 */
#include "provisioncommand.h"

#include "cliconsole.h"
#include "commandreport.h"
#include "flashcommand.h"
#include "interruptwatch.h"
#include "parameterfile.h"
#include "portdescription.h"
#include "portnaming.h"
#include "provisionsteps.h"
#include "provisionworker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <vector>

namespace ProvisionCommand {

namespace {

// Refused before any gimbal was touched: as every command reports, with no gimbal's result.
ExitCode refuse(const CliOptions &options, ExitCode code, const QString &error)
{
    return CommandReport::finish(options, code, QJsonObject{{QStringLiteral("command"), QStringLiteral("provision")}, {QStringLiteral("gimbals"), QJsonArray()}}, QString(), error);
}

// One gimbal here, writing its progress and its row as the worker's lines.
ExitCode runWorker(const CliOptions &options)
{
    ProvisionSteps::Setup setup;
    setup.port = options.ports.first();
    setup.firmware = options.firmware;
    setup.parameters = options.parameters;
    // The parent always passes a folder, so the current one is used only by a worker started
    // without it.
    setup.backupFolder = options.backupFolder.isEmpty() ? QDir::currentPath() : options.backupFolder;
    setup.answerLimitMs = CommandReport::timeoutMsOf(options);
    setup.newFirmwareLimitMs = CommandReport::timeoutMsOf(options, ProvisionSteps::kNewFirmwareLimitMs);
    const ProvisionRow row = ProvisionSteps::run(setup, [](const QString &text) {
        CliConsole::out(QString::fromUtf8(ProvisionWorker::progressLine(text)));
    });
    // Standard output is the channel to the parent. The row follows the last progress line
    // whatever its result, so that a failure reaches the parent with its details.
    CliConsole::out(QString::fromUtf8(ProvisionWorker::rowLine(row)));
    return row.result;
}

QString summaryTable(const QList<ProvisionRow> &rows)
{
    // The least widths are the lengths of the headings PORT and RESULT.
    int portWidth = 4;
    int resultWidth = 6;
    for (const ProvisionRow &row : rows) {
        portWidth = qMax(portWidth, int(row.port.size()));
        resultWidth = qMax(resultWidth, int(resultName(row.result).size()));
    }
    QString text = QStringLiteral("\n%1  %2  %3  %4  %5  %6\n")
                       .arg(QStringLiteral("PORT").leftJustified(portWidth),
                            QStringLiteral("RESULT").leftJustified(resultWidth), QStringLiteral("BEFORE"),
                            QStringLiteral("AFTER "), QStringLiteral("   TIME"), QStringLiteral("DETAILS"));
    for (const ProvisionRow &row : rows) {
        const QString details = row.result == ExitCode::Success
                                    ? (row.backupFile.isEmpty() ? QStringLiteral("no backup: the application did not answer")
                                                                : QStringLiteral("backup %1").arg(row.backupFile))
                                    : QStringLiteral("stopped at %1: %2").arg(row.stoppedAt, row.message);
        // Versions are padded to 6 and the time to 7, as the headings are: "12.3 s" gets one space
        // in front. The details go in last, so a percent sign in a message is left alone.
        text += QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                    .arg(row.port.leftJustified(portWidth), resultName(row.result).leftJustified(resultWidth),
                         row.firmwareBefore.leftJustified(6), row.firmwareAfter.leftJustified(6))
                    .arg(QStringLiteral("%1 s").arg(row.seconds, 0, 'f', 1), 7)
                    .arg(details);
    }
    return text;
}

// The files are checked whole before any gimbal is touched.
QString filesProblem(const CliOptions &options)
{
    const QString firmware = FlashCommand::firmwareFileProblem(options.firmware);
    if (!firmware.isEmpty())
        return firmware;
    // Only the verdict counts here; the values are dropped, and the steps get the file's path.
    ParameterFile::Values values{};
    const ParameterFile::Problem problem = ParameterFile::read(options.parameters, values);
    if (!problem.isNone())
        return CommandReport::parameterFileProblem(problem, options.parameters);
    // Comes last, so that a refused file leaves no new folder behind. A folder that exists already
    // is no error.
    if (!options.backupFolder.isEmpty() && !QDir().mkpath(options.backupFolder))
        return QStringLiteral("the backup folder %1 cannot be made").arg(options.backupFolder);
    return QString();
}

} // namespace

ExitCode run(const CliOptions &options, const QStringList &ports)
{
    const QString fileProblem = filesProblem(options);
    if (!fileProblem.isEmpty())
        return refuse(options, ExitCode::BadFile, fileProblem);
    if (ports.isEmpty())
        return refuse(options, ExitCode::PortError, QStringLiteral("no serial ports"));
    // One bad name refuses the whole run, before a worker has started on any other port.
    for (const QString &port : ports) {
        if (!PortNaming::upgradeNameAcceptable(port))
            return refuse(options, ExitCode::PortError, QStringLiteral("\"%1\" is not a port name").arg(port));
    }
    // Has to come before the workers are made, or each worker would start workers of its own.
    if (options.worker)
        return runWorker(options);

    // Each worker is given the files as absolute paths: it reports them so.
    QStringList arguments{QStringLiteral("provision"), QStringLiteral("--worker"),
                          QStringLiteral("--firmware"), QFileInfo(options.firmware).absoluteFilePath(),
                          QStringLiteral("--parameters"), QFileInfo(options.parameters).absoluteFilePath(),
                          QStringLiteral("--backup-dir"),
                          QFileInfo(options.backupFolder.isEmpty() ? QDir::currentPath() : options.backupFolder).absoluteFilePath()};
    // Passed on only when set, so that a worker otherwise uses its own defaults. --json and
    // --report are not passed on: the parent alone writes those.
    if (options.timeoutS > 0)
        arguments << QStringLiteral("--timeout") << QString::number(options.timeoutS);

    // Kept in the order of `ports`; the rows and port descriptions are matched by index after the
    // run.
    std::vector<std::unique_ptr<ProvisionWorker>> workers;
    for (const QString &port : ports)
        workers.push_back(std::make_unique<ProvisionWorker>(QCoreApplication::applicationFilePath(), arguments, port));

    // Declared after the workers and so destroyed before them. As the context of the connections
    // it ends them, and a worker that signals while being destroyed cannot reach the counter,
    // which is gone by then.
    QEventLoop loop;
    InterruptWatch interrupts;
    int running = int(workers.size());
    for (const auto &worker : workers) {
        ProvisionWorker *w = worker.get();
        // Counts on exactly one ended() from each worker, also from one that failed to start: a
        // missing one would keep the loop running, a second would end it too early.
        QObject::connect(w, &ProvisionWorker::ended, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
        // With --json, standard output holds the one document and nothing else.
        if (!options.json) {
            QObject::connect(w, &ProvisionWorker::progressed, &loop, [w](const QString &text) {
                CliConsole::out(QStringLiteral("%1: %2\n").arg(w->port(), text));
            });
        }
    }
    QObject::connect(&interrupts, &InterruptWatch::interrupted, &loop, [&workers, &options] {
        if (!options.json)
            CliConsole::err(QStringLiteral("lumk4r-cli: stopping every gimbal at its next safe point\n"));
        // Only asks the workers to stop. The loop runs on until each has ended, so their rows are
        // still collected.
        for (const auto &worker : workers)
            worker->stop();
    });
    // Started after all connections are made, so that early signals find their receivers.
    for (const auto &worker : workers)
        worker->start();
    loop.exec();

    const QList<PortDescription> described = describePorts(ports);
    QList<ProvisionRow> rows;
    ExitCode worst = ExitCode::Success;
    for (size_t i = 0; i < workers.size(); ++i) {
        ProvisionRow row = workers[i]->row();
        // Set from the worker itself, so that the row names its port even if none came from the
        // process.
        row.port = workers[i]->port();
        // Guards against a list of descriptions shorter than that of the ports; the serial number
        // then stays as the row had it.
        if (int(i) < described.size())
            row.serialNumber = described[int(i)].serialNumber;
        worst = worseOf(worst, row.result);
        rows.append(row);
    }

    QString reportProblem;
    if (!options.report.isEmpty()) {
        // Written before the summary, so that a failure here still counts in the result shown and
        // in the exit code.
        reportProblem = ProvisionReport::write(options.report, rows, options.json);
        if (!reportProblem.isEmpty())
            worst = worseOf(worst, ExitCode::BadFile);
    }
    if (options.json) {
        QJsonArray list;
        for (const ProvisionRow &row : rows)
            list.append(row.toJson());
        QJsonObject summary{{QStringLiteral("command"), QStringLiteral("provision")},
                            {QStringLiteral("firmware"), options.firmware},
                            {QStringLiteral("parameters"), options.parameters},
                            {QStringLiteral("gimbals"), list},
                            {QStringLiteral("result"), resultName(worst)},
                            {QStringLiteral("exitCode"), int(worst)}};
        // This key is about the report alone; what went wrong with a gimbal is in its own entry.
        if (!reportProblem.isEmpty())
            summary.insert(QStringLiteral("error"), QStringLiteral("the report %1 cannot be written: %2").arg(options.report, reportProblem));
        CliConsole::json(QJsonDocument(summary));
    } else {
        CliConsole::out(summaryTable(rows));
        if (!reportProblem.isEmpty())
            CliConsole::err(QStringLiteral("lumk4r-cli: the report %1 cannot be written: %2\n").arg(options.report, reportProblem));
    }
    return worst;
}

} // namespace ProvisionCommand
