#include "upgradecontroller.h"

#include "portnaming.h"
#include "romflashlib.h"
#include "upgrademessages.h"

#include <QFileInfo>

UpgradeController::UpgradeController(QObject *parent)
    : QObject(parent)
    , lib(RomflashLib::createClass())
{
}

UpgradeController::~UpgradeController()
{
    RomflashLib::destroyClass(lib);
}

bool UpgradeController::firmwareFileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

UpgradeController::StartOutcome UpgradeController::start(const QString &port, const QString &firmwarePath)
{
    // No run is under way here: a cancelled run is left to end before the next is started, so
    // neither call is refused.
    lib->init(this);
    if (!PortNaming::upgradeNameAcceptable(port))
        return StartOutcome::BadPortName;
    portName = port;
#ifdef Q_OS_WIN
    lib->start(PortNaming::windowsPortNumber(port), firmwarePath);
#else
    lib->start(port, firmwarePath);
#endif
    running = true;
    return StartOutcome::Started;
}

void UpgradeController::cancel()
{
    lib->stop();
    running = false;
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
    if (upgrade.status == UpgradeProgress) {
        emit progressLine(UpgradeMessages::progressLine(upgrade.progress));
        return;
    }
#ifdef Q_OS_WIN
    const QString port = PortNaming::windowsPortName(upgrade.portNumber);
#else
    const QString port = portName;
#endif
    const QString line = UpgradeMessages::statusLine(upgrade.status, port);
    if (!line.isEmpty())
        emit statusLine(line);
    if (upgrade.status == UpgradeEnded) {
        running = false;
        emit runEnded();
    }
}
