#pragma once

// The simulated gimbal: its controller and its boot loader behind one pseudo-terminal, with
// the line's pace, the fault plan and the trace between them and the program.

#include "bootloader.h"
#include "faultplan.h"
#include "gimbalcontroller.h"
#include "loaderhunter.h"
#include "pacedline.h"
#include "powersupply.h"
#include "ptylink.h"
#include "replyqueue.h"
#include "requesthunter.h"
#include "tracelog.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>

namespace sim {

// The control channel's commands, for its help and the program's.
inline constexpr char kControlCommands[] =
    "set NAME VALUE, unplug, replug, power off, power on, reset, state N, param INDEX VALUE, dump, quit";

class Simulator : public QObject
{
    Q_OBJECT
public:
    explicit Simulator(QObject *parent = nullptr);
    ~Simulator() override;

    // "set NAME VALUE": a setting of the option table changed while the simulator runs.
    bool applySetting(const QString &name, const QString &value, QString *error);

    // What the option table sets.
    void setPortPath(const QString &path) { m_portPath = path; }
    void setBaud(int baud) { m_fromHost.setBaud(baud); m_toHost.setBaud(baud); }
    void setFlashedVersion(int versionTimes10) { m_flashedVersion = versionTimes10; }
    GimbalController &controller() { return m_controller; }
    BootLoader &loader() { return m_loader; }
    FaultPlan &faults() { return m_faults; }
    PowerSupply &power() { return m_power; }
    bool openTrace(const QString &path, QString *error) { return m_trace.open(path, error); }
    // The parameter block is read from this file at start, when it exists, and saved there by
    // the gimbal's save-to-flash command.
    bool useStateFile(const QString &path, QString *error);
    void setFlashOutFile(const QString &path) { m_flashOutPath = path; }
    // The flash the gimbal starts with, instead of its factory application.
    bool useFlashFile(const QString &path, QString *error);

    // Publishes the port at the path set, or at `defaultPath` when none was.
    bool start(const QString &defaultPath, QString *error);
    QString portPath() const { return m_portPath; }

    // One line of the control channel; the answer starts with "ok" or "error:".
    QString control(const QString &line);

signals:
    void quitRequested();

private:
    void onLineBytes(const QByteArray &bytes);
    void onRequest(const ReceivedRequest &request);
    void onLoaderFrame(const ReceivedLoaderFrame &frame);
    void sendReply(QByteArray frame, QJsonObject entry);
    bool lineFaultStrikes();
    bool saveBlock(const QByteArray &block);
    void applicationRuns();
    void writeFlashOut();
    void powerWentOff();
    void powerCameOn();
    void loaderWindowEnded();
    void forgetLine();
    void traceEvent(const QString &event);
    QJsonObject dump() const;
    qint64 nowMs() const { return m_clock.elapsed(); }

    QElapsedTimer m_clock;
    PtyLink m_pty;
    PacedLine m_fromHost;
    PacedLine m_toHost;
    ReplyQueue m_delayed;
    RequestHunter m_requests;
    LoaderHunter m_loaderFrames;
    GimbalController m_controller;
    BootLoader m_loader;
    FaultPlan m_faults;
    TraceLog m_trace;
    PowerSupply m_power;
    QString m_portPath;
    QString m_statePath;
    QString m_flashOutPath;
    int m_flashedVersion = -1;  // -1: one more than the version before the flash
    // While the bytes just in from the line are handled: when the last of them was through.
    qint64 m_answerFromNs = -1;
};

}  // namespace sim
