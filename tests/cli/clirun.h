#pragma once

// lumk4r-cli run as a process by the command-line tests: its exit code and both streams, and the
// small file helpers they share.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace CliRun {

constexpr int kRunTimeoutMs = 60000;

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool finished = false;
};

// Runs lumk4r-cli with these arguments, at most kRunTimeoutMs, in `workingFolder` when given and
// with `environment` when given (the test's own otherwise).
Run run(const QStringList &arguments, const QString &workingFolder = QString(),
        const QProcessEnvironment &environment = QProcessEnvironment());
QString explain(const Run &run);

QByteArray randomBytes(int count);
bool writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

} // namespace CliRun
