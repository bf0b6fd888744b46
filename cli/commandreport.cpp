#include "commandreport.h"

#include "cliconsole.h"
#include "parameterchanges.h"

#include <QJsonDocument>

namespace CommandReport {

namespace {

// A parameter as the program's basic page and its import name it, with its key beside it for
// whoever mends the file; one that no page shows is named by its key alone.
QString parameterText(const ParameterFile::Fault &fault)
{
    const QString name = ParameterChanges::name(fault.row);
    return name == fault.key ? name : QStringLiteral("%1 (%2)").arg(name, fault.key);
}

QString faultText(const ParameterFile::Fault &fault)
{
    using F = ParameterFile::Fault;
    const QString parameter = parameterText(fault);
    switch (fault.kind) {
    case F::Missing:
        return QStringLiteral("%1 is missing").arg(parameter);
    case F::NotAnInteger:
        return QStringLiteral("%1 is \"%2\", not a whole number").arg(parameter, fault.value);
    case F::OutOfRange:
        return QStringLiteral("%1 is %2, outside %3 to %4, which its byte holds")
            .arg(parameter, fault.value)
            .arg(fault.lowest)
            .arg(fault.highest);
    }
    return fault.key;
}

} // namespace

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
    case P::Missing:
    case P::NotAnInteger:
    case P::OutOfRange:
        break;
    }
    // Every key at fault, so that one edit of the file mends them all.
    QString text = problem.faults.size() == 1
                       ? QStringLiteral("%1 is refused, 1 key at fault:\n").arg(path)
                       : QStringLiteral("%1 is refused, %2 keys at fault:\n").arg(path).arg(problem.faults.size());
    for (const ParameterFile::Fault &fault : problem.faults)
        text += QStringLiteral("  ") + faultText(fault) + QLatin1Char('\n');
    return text.chopped(1);
}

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
