/*
 * Drives one upgrade through a Romflash library object. The library reports by events, which
 * event() unpacks and take() feeds to the tracker; the tracker decides the stage and the ending,
 * and result() maps that ending to an exit code. Two timers can give up on a silent run, but they
 * and cancel() only ask the library to stop: the run is over when a later status makes the tracker
 * say so.
 */
#include "flashjob.h"

#include "romflashlib.h"

FlashJob::FlashJob(const QString &port, const QString &firmware, int loaderWaitMs, QObject *parent)
    : QObject(parent)
    , lib(RomflashLib::createClass())
    , portName(port)
    , firmwarePath(firmware)
    , tracker(port)
{
    // Runs once per job, from start() until the loader's version arrives; with an interval of 0,
    // start() leaves it off.
    loaderWait.setSingleShot(true);
    loaderWait.setInterval(loaderWaitMs);
    connect(&loaderWait, &QTimer::timeout, this,
            [this] { giveUp(UpgradeRunTracker::GiveUp::LoaderSilent, loaderWait.interval()); });
    // Restarted by each status in take(), so it measures silence and not the length of the whole
    // upgrade.
    watchdog.setSingleShot(true);
    watchdog.setInterval(UpgradeRunTracker::watchdogDefaultMs());
    connect(&watchdog, &QTimer::timeout, this,
            [this] { giveUp(UpgradeRunTracker::GiveUp::Silent, watchdog.interval()); });
}

FlashJob::~FlashJob()
{
    RomflashLib::destroyClass(lib);
}

void FlashJob::start()
{
    clock.start();
    lib->init(this);
    lib->start(portName, firmwarePath);
    if (loaderWait.interval() > 0)
        loaderWait.start();
    watchdog.start();
}

// Does nothing once the run is over or already cancelled, so a repeated Ctrl+C is harmless. The
// tracker is told first, so that it knows of the cancelling when the library's last status comes.
void FlashJob::cancel()
{
    if (tracker.isOver() || tracker.isCancelled())
        return;
    tracker.cancel();
    loaderWait.stop();
    lib->stop();
    emit changed();
}

// The first reason stands: a timer that fires while the run is already stopping changes nothing.
void FlashJob::giveUp(UpgradeRunTracker::GiveUp why, int afterMs)
{
    if (tracker.isOver() || tracker.isStopping())
        return;
    tracker.giveUp(why, afterMs);
    loaderWait.stop();
    lib->stop();
}

ExitCode FlashJob::result() const
{
    using Ending = UpgradeRunTracker::Ending;
    switch (tracker.ending()) {
    case Ending::Started:
        return ExitCode::Success;
    // Asked before the end, a run counts as failed, since no success has been seen.
    case Ending::Running:
    case Ending::Failed:
        return ExitCode::Failed;
    case Ending::BadFile:
        return ExitCode::BadFile;
    case Ending::PortError:
        return ExitCode::PortError;
    case Ending::NoAnswer:
        return ExitCode::NoAnswer;
    case Ending::Refused:
        return ExitCode::Refused;
    case Ending::Cancelled:
        return ExitCode::Cancelled;
    }
    return ExitCode::Failed;
}

// 0 before start(), then the running time, and after the end the fixed value stored by take().
double FlashJob::seconds() const
{
    if (endedAtS >= 0)
        return endedAtS;
    return clock.isValid() ? clock.nsecsElapsed() / 1e9 : 0;
}

FlashProgress FlashJob::progress() const
{
    FlashProgress p;
    p.port = portName;
    p.stage = tracker.isOver() ? resultName(result()) : UpgradeRunTracker::phaseName(tracker.phase());
    p.percent = tracker.percent();
    p.imageBytes = tracker.imageBytes();
    p.writing = tracker.isWriting();
    // Counts from the start of the download, not of the run, so waiting for the loader does not
    // enter into it.
    p.elapsedS = writeClock.isValid() ? writeClock.nsecsElapsed() / 1e9 : 0;
    return p;
}

bool FlashJob::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::kEventType)
        return QObject::event(e);
    const auto *upgrade = static_cast<UpgradeEvent *>(e);
    // The event carries two numbers: progress statuses use `progress`, the others pass
    // `imageSize`.
    const qint32 value = upgrade->status == UpgradeProgress ? upgrade->progress : upgrade->imageSize;
    take(upgrade->status, value);
    return true;
}

void FlashJob::take(qint32 status, qint32 value)
{
    // Statuses after the end are dropped, which keeps ended() to a single emission.
    if (tracker.isOver())
        return;
    watchdog.start();
    // The window's lines are the upgrade page's; the command line prints the ending's detail and
    // the tracker's next steps.
    tracker.take(status, value);
    if (status == UpgradeLoaderVersionAccepted || status == UpgradeLoaderVersionRefused)
        loaderWait.stop();
    if (status == UpgradeDownloadBegins)
        writeClock.start();
    if (tracker.isOver()) {
        // Must be stored before ended() is emitted, as its receivers may read seconds().
        endedAtS = seconds();
        loaderWait.stop();
        watchdog.stop();
        emit changed();
        emit ended();
        return;
    }
    emit changed();
}
