/*
 * Gives the commands one way to end. A command starts its document with portObject(), takes its
 * waiting time from timeoutMsOf() and passes its result through finish(), which prints it and
 * returns the same code for the caller to pass on.
 */
#include "commandreport.h"

#include "cliconsole.h"

#include <QJsonDocument>

namespace CommandReport {

// Seconds to milliseconds: --timeout 3 gives 3000; zero or less means the default.
int timeoutMsOf(const CliOptions &options, int defaultMs)
{
    return options.timeoutS > 0 ? int(options.timeoutS * 1000) : defaultMs;
}

QJsonObject portObject(const QString &port, const QString &command)
{
    return QJsonObject{{QStringLiteral("command"), command}, {QStringLiteral("port"), port}};
}

QString parameterFileProblem(const ParameterFile::Problem &problem, const QString &path)
{
    using P = ParameterFile::Problem;
    switch (problem.kind) {
    case P::None:
        return QString();
    case P::CannotWrite:
        return QStringLiteral("%1 cannot be written: %2").arg(path, problem.reason);
    case P::CannotRead:
        return QStringLiteral("%1 cannot be read: %2").arg(path, problem.reason);
    case P::NotIni:
        return QStringLiteral("%1 is not a parameter file").arg(path);
    case P::NoParameters:
        return QStringLiteral("%1 holds none of the gimbal's parameters").arg(path);
    case P::NotAnInteger:
        return QStringLiteral("%1: %2 is \"%3\", not a whole number").arg(path, problem.key, problem.value);
    case P::OutOfRange:
        return QStringLiteral("%1: %2 is %3, which its byte cannot hold").arg(path, problem.key, problem.value);
    // Kinds without a sentence of their own still name the key and value; trimmed() drops the
    // trailing blank left when the value is empty.
    default:
        return QStringLiteral("%1 is refused: %2 %3").arg(path, problem.key, problem.value).trimmed();
    }
}

// In text mode `text` is printed whatever the code, so a caller with nothing to show on failure
// passes an empty string. `object` is a copy, so the caller's document stays as it was.
ExitCode finish(const CliOptions &options, ExitCode code, QJsonObject object, const QString &text,
                const QString &error)
{
    if (options.json) {
        object.insert(QStringLiteral("result"), resultName(code));
        object.insert(QStringLiteral("exitCode"), int(code));
        if (code != ExitCode::Success && !error.isEmpty())
            object.insert(QStringLiteral("error"), error);
        CliConsole::json(QJsonDocument(object));
        return code;
    }
    if (!text.isEmpty())
        CliConsole::out(text);
    if (code != ExitCode::Success)
        CliConsole::err(QStringLiteral("lumk4r-cli: %1\n").arg(error));
    return code;
}

} // namespace CommandReport
