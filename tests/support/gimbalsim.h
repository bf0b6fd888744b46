#pragma once

// The simulated gimbal for tests: starts gimbal-sim as a child process on a pseudo-terminal in
// a temporary folder, talks to its control channel, reads its trace and stops it. Once the
// simulator has ended, its port's path leads nowhere: the number of its pseudo-terminal may go
// to another test's simulator.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class GimbalSim
{
public:
    // The device's header word of the simulator's boot loader unless it is told another: the
    // first four bytes of a firmware file for it.
    static QByteArray defaultDeviceWord() { return QByteArray::fromHex("4c4b3452"); }

    GimbalSim();
    ~GimbalSim();
    GimbalSim(const GimbalSim &) = delete;
    GimbalSim &operator=(const GimbalSim &) = delete;

    // Starts the simulator with these switches, unpaced unless they say --baud, with its port
    // and trace in the temporary folder; true once its port is there.
    bool start(const QStringList &arguments = {});
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }
    // The simulator runs and its port's path leads to its own pseudo-terminal.
    bool leadsToItsGimbal();

    QString portPath() const { return m_portPath; }
    QString tracePath() const { return m_dir.filePath(QStringLiteral("trace.jsonl")); }
    // A path in the simulator's temporary folder, for state, image and firmware files.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString errorString() const { return m_error; }
    // The switch that starts the gimbal with an erased flash, as a power cut during an upgrade
    // leaves it, so that its boot loader waits at power-on: an empty image in the simulator's
    // folder. Empty when that file cannot be written.
    QStringList erasedFlashArguments() const;

    // Sends one control line and returns the simulator's answer ("ok ...", "error: ...").
    QString control(const QString &line, int timeoutMs = 5000);
    // The answer of "dump", as an object.
    QJsonObject dump();
    // The gimbal's parameter block as "dump" gives it, as bytes.
    QByteArray parameterBlock();

    QList<QJsonObject> trace() const;
    QList<QJsonObject> trace(const std::function<bool(const QJsonObject &)> &filter) const;
    // Waits until the trace holds `count` entries that `match` accepts; keeps the event loop running.
    bool waitForTrace(const std::function<bool(const QJsonObject &)> &match, int timeoutMs = 5000,
                      int count = 1) const;

    static QString executable();

private:
    QByteArray readLine(int timeoutMs);
    void withdrawPort();

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_portPath;
    QString m_error;
    QByteArray m_stdout;
};
