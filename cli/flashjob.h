#pragma once

// One firmware upgrade on one port through the Romflash library: its own library object, whose
// worker opens the port, and the receiver of its events, which hands them to the run's tracker
// and turns what the tracker decides into the command's result when status 1 ends the run.

#include "exitcodes.h"
#include "progressline.h"
#include "upgraderuntracker.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class RomflashLib;

class FlashJob : public QObject
{
    Q_OBJECT

public:
    // `loaderWaitMs` > 0: give up when the loader has not answered Enter by then (the library's
    // own limit otherwise).
    FlashJob(const QString &port, const QString &firmwarePath, int loaderWaitMs, QObject *parent = nullptr);
    // Waits for a run still going, so that nothing is posted to the job once it is gone.
    ~FlashJob() override;

    void start();
    // Asks the run to stop; its status 1 still comes and ends it as cancelled.
    void cancel();

    bool isFinished() const { return tracker.isOver(); }
    QString port() const { return portName; }
    ExitCode result() const;
    QString message() const { return tracker.detail(); }
    // After a run that did not start the new firmware: what the user does next, as the upgrade
    // page says it.
    QStringList nextSteps() const { return tracker.nextSteps(); }
    double seconds() const;
    FlashProgress progress() const;

signals:
    void changed();
    void ended();

protected:
    bool event(QEvent *e) override;

private:
    void take(qint32 status, qint32 value);
    void giveUp(UpgradeRunTracker::GiveUp why, int afterMs);

    RomflashLib *lib;
    QString portName;
    QString firmwarePath;
    QTimer loaderWait;
    QTimer watchdog;
    QElapsedTimer clock;
    QElapsedTimer writeClock;
    double endedAtS = -1;
    UpgradeRunTracker tracker;
};
