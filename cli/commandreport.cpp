#include "commandreport.h"

#include "cliconsole.h"

#include <QJsonDocument>

namespace CommandReport {

int timeoutMsOf(const CliOptions &options, int defaultMs)
{
    return options.timeoutS > 0 ? int(options.timeoutS * 1000) : defaultMs;
}

QJsonObject portObject(const QString &port, const QString &command)
{
    return QJsonObject{{QStringLiteral("command"), command}, {QStringLiteral("port"), port}};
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
