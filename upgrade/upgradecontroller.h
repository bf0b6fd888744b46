#pragma once

// One firmware upgrade after another through the Romflash library, without widgets: starts a run
// on a port as the port list names it, cancels it, gives up on a run that goes silent, and hands
// the library's events to the run's tracker, whose lines it passes on for the upgrade page to show.

#include "upgraderuntracker.h"

#include <QObject>
#include <QString>

class QTimer;
class RomflashLib;
class UpgradeEvent;

class UpgradeController : public QObject
{
    Q_OBJECT

public:
    enum class StartOutcome {
        Started,
        BadPortName,  // the library cannot be handed this port
    };

    // Owns one library object from here to its destruction, which waits for a run still going,
    // so that nothing is posted to the controller once it is gone.
    explicit UpgradeController(QObject *parent = nullptr);
    ~UpgradeController() override;

    // The watchdog's interval, UpgradeRunTracker::watchdogDefaultMs() until set.
    void setWatchdogInterval(int ms);

    // Makes this controller the receiver of the library's events, then starts a run when the
    // port's name is one the library takes. The line must already be free. `gimbalInBootLoader`:
    // the gimbal waits in its boot loader without a whole firmware, which a failed run leaves so.
    StartOutcome start(const QString &portName, const QString &firmwarePath, bool gimbalInBootLoader = false);
    // The user's cancel: asks the run to stop; its status 1 still arrives and ends it, saying
    // what the run leaves the gimbal with.
    void cancelByUser();
    // The program is closing without asking (a signal, the end of the session): the run is
    // stopped as by a cancel, and the log says what it leaves the gimbal with.
    void stopForShutdown(const QString &reason);
    // From start() to the run's end or its cancelling.
    bool isRunning() const { return running; }
    // The latest run's meaning: how it ended and where it left the gimbal.
    const UpgradeRunTracker &lastRun() const { return tracker; }

signals:
    // A line for the message box, rich text.
    void statusLine(const QString &line);
    // The progress line, plain text, which replaces the previous one.
    void progressLine(const QString &line);
    // The run went silent for too long and has been cancelled; its status 1 is still to come.
    void cancelledAsHung();
    // The run has closed its port and file: status 1.
    void runEnded();
    // After runEnded(): the run wrote the image and started it, so the gimbal runs its new
    // firmware.
    void newFirmwareStarted();

protected:
    // Takes the library's events.
    bool event(QEvent *e) override;

private:
    void take(const UpgradeEvent &upgrade);
    void stop();
    void onWatchdog();
    void show(const QList<UpgradeRunTracker::Line> &lines);

    RomflashLib *lib;
    bool running = false;
    // Restarted at every event of the run.
    QTimer *watchdog;
    // The latest run, from its start() on.
    UpgradeRunTracker tracker;
};
