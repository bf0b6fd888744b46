#pragma once

// One gimbal of a provision, run by lumk4r-cli in a process of its own: the link keeps one
// gimbal's parameters per process, so every gimbal of a batch gets its own program. Its standard
// output is one JSON object per line, {"progress": TEXT} while it goes and {"row": ROW} at the
// end; this class reads them and gives the row, or one that says why none came.

#include "provisionrow.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

class ProvisionWorker : public QObject
{
    Q_OBJECT

public:
    // `arguments`: the worker's command line, without --port.
    ProvisionWorker(const QString &program, const QStringList &arguments, const QString &port,
                    QObject *parent = nullptr);
    ~ProvisionWorker() override;

    void start();
    // Asks the worker to stop at its next safe point, as Ctrl+C does: SIGTERM, which the worker
    // takes as it takes Ctrl+C. (A console program on Windows gets no such request.)
    void stop();

    QString port() const { return portName; }
    bool isFinished() const { return finished; }
    ProvisionRow row() const { return result; }
    QString lastProgress() const { return progressText; }

    // One line of the worker's output, as it is written.
    static QByteArray progressLine(const QString &text);
    static QByteArray rowLine(const ProvisionRow &row);

signals:
    void progressed(const QString &text);
    void ended();

private:
    void readLines();
    void finish(int exitCode, QProcess::ExitStatus status);

    QProcess process;
    QString program;
    QStringList arguments;
    QString portName;
    QByteArray pending;
    QByteArray errors;
    QString progressText;
    ProvisionRow result;
    bool gotRow = false;
    bool finished = false;
};
