/*
 * Turns port names into records a user can choose from. describePorts() matches each name against
 * one snapshot of the system's serial ports and falls back to asking the file system about it as a
 * path. The flags set there steer the rest: adapterName() and adaptersAndPaths() judge a port by
 * them.
 */
#include "portdescription.h"

#include "portnaming.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

PortDescription describeDevicePath(const QString &name)
{
    PortDescription port;
    port.name = name;
    // A name without a slash gets here when the system no longer lists it; its location then comes
    // from the naming rules, and it does not count as coming from the environment.
    port.location = name.contains(QLatin1Char('/')) ? name : PortNaming::deviceName(name);
    port.fromEnvironment = name.contains(QLatin1Char('/'));
    const QFileInfo path(port.location);
    // canonicalFilePath() is empty for a missing path, so the location is kept instead.
    port.devicePath = path.exists() ? path.canonicalFilePath() : port.location;
    // exists() follows links, so a link whose target has gone is reported as not present rather
    // than as a link.
    if (!path.exists())
        port.description = QStringLiteral("device path, not present");
    else if (path.isSymLink())
        port.description = QStringLiteral("device path, a link to %1").arg(path.symLinkTarget());
    else
        port.description = QStringLiteral("device path");
    return port;
}

} // namespace

QString PortDescription::adapterName() const
{
    // A device path's description says where it leads, which is no name for an adapter.
    if (fromEnvironment || name.contains(QLatin1Char('/')))
        return QString();
    return description.isEmpty() ? manufacturer : description;
}

QList<PortDescription> describePorts(const QStringList &names)
{
    // Device paths describe themselves; the system's list is asked only for the names it gave.
    const bool anySystemName = std::any_of(names.cbegin(), names.cend(),
                                           [](const QString &name) { return !name.contains(QLatin1Char('/')); });
    const QList<QSerialPortInfo> system = anySystemName ? QSerialPortInfo::availablePorts() : QList<QSerialPortInfo>();
    QList<PortDescription> described;
    for (const QString &name : names) {
        const auto listed = std::find_if(system.cbegin(), system.cend(),
                                         [&name](const QSerialPortInfo &info) { return info.portName() == name; });
        if (listed == system.cend()) {
            described.append(describeDevicePath(name));
            continue;
        }
        PortDescription port;
        port.name = name;
        port.location = listed->systemLocation().isEmpty() ? PortNaming::deviceName(name) : listed->systemLocation();
        const QFileInfo device(port.location);
        port.devicePath = device.exists() ? device.canonicalFilePath() : port.location;
        port.description = listed->description();
        port.manufacturer = listed->manufacturer();
        port.serialNumber = listed->serialNumber();
        // A vendor id is what marks a port as a USB adapter; without one the port counts as
        // built-in and both ids are 0.
        port.usb = listed->hasVendorIdentifier();
        port.vendorId = listed->vendorIdentifier();
        port.productId = listed->productIdentifier();
        described.append(port);
    }
    return described;
}

QStringList adaptersAndPaths(const QList<PortDescription> &ports)
{
    QStringList names;
    for (const PortDescription &port : ports) {
        // A bare name that the system no longer lists has neither flag, so it is left out along
        // with the built-in ports.
        if (port.usb || port.fromEnvironment)
            names.append(port.name);
    }
    return names;
}
