/*
 * Starts the command-line program at its built-in path, waits for it within the time limit and
 * gathers exit code and output for the tests to judge; failures come back in the results instead
 * of ending a test.
 */
#include "clirun.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace CliRun {

Run run(const QStringList &arguments, const QString &workingFolder, const QProcessEnvironment &environment)
{
    QProcess cli;
    if (!workingFolder.isEmpty())
        cli.setWorkingDirectory(workingFolder);
    if (!environment.isEmpty())
        cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(LUMK4R_CLI), arguments);
    Run result;
    result.finished = cli.waitForFinished(kRunTimeoutMs);
    if (!result.finished) {
        // The second wait lets the killed process end before its status and streams are read.
        cli.kill();
        cli.waitForFinished();
    }
    // A process that crashed or was killed has no exit code of its own; -1 matches none of the
    // program's.
    result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = cli.readAllStandardOutput();
    result.err = cli.readAllStandardError();
    return result;
}

QString explain(const Run &run)
{
    return QStringLiteral("exit %1, out: %2 err: %3")
        .arg(run.exitCode)
        .arg(QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(run.err));
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace CliRun
