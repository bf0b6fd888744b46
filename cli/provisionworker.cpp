/*
 * Runs one gimbal's provision as a child process and turns its output into signals and a row.
 * start() launches it, readLines() takes in complete lines as they arrive, and finish() reads what
 * is left, settles the row and emits ended() once. The functions that write the lines stand beside
 * the one that reads them, because their keys must match.
 */
#include "provisionworker.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A worker that neither ends nor stops is waited for at most this long when the batch is gone.
constexpr int kStopWaitMs = 30000;

} // namespace

ProvisionWorker::ProvisionWorker(const QString &program, const QStringList &arguments, const QString &port,
                                 QObject *parent)
    : QObject(parent)
    , program(program)
    , arguments(arguments)
    , portName(port)
{
    // Set from the start, so that a row for a worker that never reported still names its port.
    result.port = port;
    connect(&process, &QProcess::readyReadStandardOutput, this, &ProvisionWorker::readLines);
    connect(&process, &QProcess::readyReadStandardError, this, [this] { errors += process.readAllStandardError(); });
    connect(&process, &QProcess::finished, this, &ProvisionWorker::finish);
    // A program that cannot be started gives no finished signal, so finish() is called by hand;
    // otherwise ended() would never come. A crash is left out here because finished follows it.
    connect(&process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(-1, QProcess::CrashExit);
    });
}

ProvisionWorker::~ProvisionWorker()
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(kStopWaitMs))
            process.kill();
    }
}

void ProvisionWorker::start()
{
    process.start(program, arguments + QStringList{QStringLiteral("--port"), portName});
}

void ProvisionWorker::stop()
{
    if (process.state() == QProcess::Running)
        process.terminate();
}

QByteArray ProvisionWorker::progressLine(const QString &text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("progress"), text}}).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray ProvisionWorker::rowLine(const ProvisionRow &row)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("row"), row.toJson()}}).toJson(QJsonDocument::Compact) + '\n';
}

void ProvisionWorker::readLines()
{
    pending += process.readAllStandardOutput();
    // Output comes in pieces of any size. What follows the last newline stays in `pending` until
    // the rest arrives.
    for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        // A line that is not a JSON object gives an empty object, which has neither key and is
        // passed over.
        const QJsonObject line = QJsonDocument::fromJson(pending.left(end)).object();
        pending.remove(0, end + 1);
        if (line.contains(QStringLiteral("progress"))) {
            progressText = line.value(QStringLiteral("progress")).toString();
            emit progressed(progressText);
        } else if (line.contains(QStringLiteral("row"))) {
            result = ProvisionRow::fromJson(line.value(QStringLiteral("row")).toObject());
            gotRow = true;
        }
    }
}

void ProvisionWorker::finish(int exitCode, QProcess::ExitStatus status)
{
    if (finished)
        return;
    // The last output, often the row itself, may still be unread when the process ends, so it is
    // taken in before gotRow is looked at.
    readLines();
    finished = true;
    if (!gotRow) {
        // Where it was is only known from its last progress line.
        result.result = ExitCode::Failed;
        const QString why = status == QProcess::CrashExit ? process.errorString()
                                                          : QStringLiteral("it ended with %1").arg(exitCode);
        // One arg() call fills all three places, so a percent sign in the worker's own text is not
        // taken for a placeholder. Of the error output only the last line is quoted.
        result.message = QStringLiteral("the provision of this gimbal ended without a report (%1), after \"%2\" %3")
                             .arg(why, progressText, QString::fromLocal8Bit(errors).trimmed().section(QLatin1Char('\n'), -1))
                             .trimmed();
    }
    emit ended();
}
