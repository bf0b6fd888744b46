#include "upgradecontroller.h"

#include "gimbalstore.h"
#include "portnaming.h"
#include "romflashlib.h"
#include "romflashlimits.h"
#include "upgraderunlog.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// Beyond the longest step, the room a run is left before it is given up on.
constexpr int kWatchdogMarginMs = 5000;

} // namespace

UpgradeController::UpgradeController(QObject *parent)
    : QObject(parent)
    , lib(RomflashLib::createClass())
    , watchdog(new QTimer(this))
{
    watchdog->setSingleShot(true);
    watchdog->setInterval(watchdogDefaultMs());
    connect(watchdog, &QTimer::timeout, this, &UpgradeController::onWatchdog);
}

UpgradeController::~UpgradeController()
{
    RomflashLib::destroyClass(lib);
}

bool UpgradeController::firmwareFileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

int UpgradeController::watchdogDefaultMs()
{
    return int(romflash::kLongestStepTimeoutMs) + kWatchdogMarginMs;
}

void UpgradeController::setWatchdogInterval(int ms)
{
    watchdog->setInterval(ms);
}

UpgradeController::StartOutcome UpgradeController::start(const QString &port, const QString &firmwarePath)
{
    // No run is under way here: a cancelled run is left to end before the next is started, so
    // neither call is refused.
    lib->init(this);
    if (!PortNaming::upgradeNameAcceptable(port))
        return StartOutcome::BadPortName;
    portName = port;
    UpgradeRunLog::started(port, firmwarePath, gimbalTelemetry.firmwareVersion);
#ifdef Q_OS_WIN
    lib->start(PortNaming::windowsPortNumber(port), firmwarePath);
#else
    lib->start(port, firmwarePath);
#endif
    running = true;
    reached = UpgradeMessages::Reached::NothingErased;
    portOpened = false;
    cancelledByUser = false;
    failed = false;
    downloadDone = false;
    watchdog->start();
    return StartOutcome::Started;
}

void UpgradeController::cancel()
{
    UpgradeRunLog::cancelled();
    watchdog->stop();
    lib->stop();
    running = false;
}

void UpgradeController::cancelByUser()
{
    cancelledByUser = true;
    cancel();
}

// The library ends every run by itself; this is for a run that has hung all the same.
void UpgradeController::onWatchdog()
{
    if (!running)
        return;
    UpgradeRunLog::silent(watchdog->interval());
    emit statusLine(UpgradeMessages::watchdogLine((watchdog->interval() + 999) / 1000));
    emit statusLine(UpgradeMessages::adviceLine(reached));
    cancel();
    emit cancelledAsHung();
}

bool UpgradeController::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::kEventType)
        return QObject::event(e);
    take(*static_cast<UpgradeEvent *>(e));
    return true;
}

QString UpgradeController::portShown(const UpgradeEvent &upgrade) const
{
#ifdef Q_OS_WIN
    return PortNaming::windowsPortName(upgrade.portNumber);
#else
    Q_UNUSED(upgrade);
    return portName;
#endif
}

void UpgradeController::take(const UpgradeEvent &upgrade)
{
    if (running)
        watchdog->start();
    if (upgrade.status == UpgradeEraseBegins)
        reached = UpgradeMessages::Reached::Erasing;
    else if (upgrade.status == UpgradeAppHeadWritten)
        reached = UpgradeMessages::Reached::Written;
    if (upgrade.status == UpgradeProgress) {
        emit progressLine(UpgradeMessages::progressLine(upgrade.progress));
        return;
    }
    // After the run's last event, above "Exit", so that no late progress line rewrites them.
    if (upgrade.status == UpgradeEnded && cancelledByUser) {
        emit statusLine(UpgradeMessages::cancelledLine());
        emit statusLine(UpgradeMessages::adviceLine(reached));
    }
    const QString port = portShown(upgrade);
    // A port that opened and then failed was lost during the run, not refused.
    const QString line = upgrade.status == UpgradePortOpenFailed && portOpened
                             ? UpgradeMessages::portLostLine(port)
                             : UpgradeMessages::statusLine(upgrade.status, port);
    UpgradeRunLog::status(upgrade, line);
    if (!line.isEmpty())
        emit statusLine(line);
    portOpened = portOpened || upgrade.status == UpgradePortOpened;
    if (upgrade.status == UpgradeWrongDevice)
        emit statusLine(UpgradeMessages::wrongDeviceLine());
    if (UpgradeMessages::endsInFailure(upgrade.status))
        emit statusLine(UpgradeMessages::adviceLine(reached));
    failed = failed || UpgradeMessages::endsInFailure(upgrade.status) || upgrade.status == UpgradeAppStartUnconfirmed;
    downloadDone = downloadDone || upgrade.status == UpgradeDownloadDone;

    if (upgrade.status == UpgradeEnded) {
        watchdog->stop();
        running = false;
        const bool started = downloadDone && !failed && !cancelledByUser;
        cancelledByUser = false;
        emit runEnded();
        if (started)
            emit newFirmwareStarted();
    }
}
