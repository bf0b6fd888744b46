/*
 * Drives a firmware run from start to end, turning the library's events into signals for the page.
 * start() makes this object the receiver, then renews the tracker before the library can report
 * anything of the new run; event() hands each upgrade event to take(), which feeds the tracker and
 * emits what it answers. The running flag and the watchdog go together: start() sets both, and
 * stop() or the ended status clears both. A cancelled run keeps its tracker, because its last
 * status is still to be read through it.
 */
#include "upgradecontroller.h"

#include "gimbalstore.h"
#include "portnaming.h"
#include "romflashlib.h"
#include "upgrademessages.h"
#include "upgraderunlog.h"

#include <QTimer>

UpgradeController::UpgradeController(QObject *parent)
    : QObject(parent)
    , lib(RomflashLib::createClass())
    , watchdog(new QTimer(this))
{
    // Single shot, so one silence gives one timeout; take() restarts the wait. With an interval of
    // 5000 ms and events at 0 and 4000 ms, it fires at 9000 ms.
    watchdog->setSingleShot(true);
    watchdog->setInterval(UpgradeRunTracker::watchdogDefaultMs());
    connect(watchdog, &QTimer::timeout, this, &UpgradeController::onWatchdog);
}

UpgradeController::~UpgradeController()
{
    RomflashLib::destroyClass(lib);
}

void UpgradeController::setWatchdogInterval(int ms)
{
    watchdog->setInterval(ms);
}

UpgradeController::StartOutcome UpgradeController::start(const QString &port, const QString &firmwarePath,
                                                         bool gimbalInBootLoader)
{
    // No run is under way here: a cancelled run is left to end before the next is started, so
    // neither call is refused.
    lib->init(this);
    if (!PortNaming::upgradeNameAcceptable(port))
        return StartOutcome::BadPortName;
    UpgradeRunLog::started(port, firmwarePath, gimbalTelemetry.firmwareVersion);
#ifdef Q_OS_WIN
    // The lines name the port as the library's events do, by its number.
    const int portNumber = PortNaming::windowsPortNumber(port);
    tracker = UpgradeRunTracker(PortNaming::windowsPortName(portNumber), gimbalInBootLoader);
    lib->start(portNumber, firmwarePath);
#else
    tracker = UpgradeRunTracker(port, gimbalInBootLoader);
    lib->start(port, firmwarePath);
#endif
    running = true;
    watchdog->start();
    return StartOutcome::Started;
}

void UpgradeController::stop()
{
    UpgradeRunLog::cancelled();
    watchdog->stop();
    lib->stop();
    running = false;
}

void UpgradeController::cancelByUser()
{
    tracker.cancel();
    stop();
}

void UpgradeController::stopForShutdown(const QString &reason)
{
    if (!running)
        return;
    // The tracker is cancelled first so that the advice logged next is that of a cancelled run.
    tracker.cancel();
    UpgradeRunLog::stoppedForShutdown(reason, tracker.advice().text);
    stop();
}

// The library ends every run by itself; this is for a run that has hung all the same.
void UpgradeController::onWatchdog()
{
    if (!running)
        return;
    UpgradeRunLog::silent(watchdog->interval());
    show(tracker.giveUp(UpgradeRunTracker::GiveUp::Silent, watchdog->interval()));
    stop();
    emit cancelledAsHung();
}

bool UpgradeController::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::kEventType)
        return QObject::event(e);
    take(*static_cast<UpgradeEvent *>(e));
    return true;
}

void UpgradeController::take(const UpgradeEvent &upgrade)
{
    // Events that arrive after stop() still pass through here, but running is false by then, so
    // they do not set the watchdog going again.
    if (running)
        watchdog->start();
    if (upgrade.status == UpgradeProgress) {
        tracker.take(upgrade.status, upgrade.progress);
        emit progressLine(UpgradeMessages::progressLine(tracker.percent()));
        return;
    }
    const QList<UpgradeRunTracker::Line> lines = tracker.take(upgrade.status, upgrade.imageSize);
    QString statusText;
    // The log gets just the Status line, the last one if there are several, while show() passes on
    // the whole list.
    for (const UpgradeRunTracker::Line &line : lines) {
        if (line.kind == UpgradeRunTracker::Kind::Status)
            statusText = line.text;
    }
    UpgradeRunLog::status(upgrade, statusText);
    show(lines);

    if (upgrade.status == UpgradeEnded) {
        watchdog->stop();
        // Cleared before the signals, so a slot that asks isRunning() gets false. The ending is
        // read after runEnded() returns, so a directly connected slot must not call start() there:
        // that would replace the tracker.
        running = false;
        emit runEnded();
        if (tracker.ending() == UpgradeRunTracker::Ending::Started)
            emit newFirmwareStarted();
    }
}

void UpgradeController::show(const QList<UpgradeRunTracker::Line> &lines)
{
    for (const UpgradeRunTracker::Line &line : lines)
        emit statusLine(UpgradeMessages::richLine(line));
}
