/*
 * Gathers candidate ports from the system and from device paths, gives each one the key of its
 * device and leaves merging and order to PortNaming::portList(). Each call looks afresh, so a list
 * is only as current as its last call.
 */
#include "portsource.h"

#include "portidentity.h"
#include "portnaming.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace PortSources {

namespace {

QList<PortNaming::ListedPort> existingPaths(const QStringList &paths)
{
    QList<PortNaming::ListedPort> listed;
    for (const QString &path : paths) {
        // A link whose device has gone is no port; it is listed again once it leads to one.
        if (QFileInfo::exists(path))
            listed.append({path, PortIdentity::deviceKey(path), false});
    }
    return listed;
}

} // namespace

QStringList systemPorts()
{
    QList<PortNaming::ListedPort> listed;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        // The key is taken from the full location where there is one, so that it can equal the key
        // of an extra path leading to the same device.
        const QString device = port.systemLocation().isEmpty() ? port.portName() : port.systemLocation();
        listed.append({port.portName(), PortIdentity::deviceKey(device), port.hasVendorIdentifier()});
    }
    return PortNaming::portList(listed, existingPaths(extraPaths()));
}

QStringList extraPaths()
{
#ifdef Q_OS_WIN
    return {};
#else
    return PortNaming::extraPathList(qEnvironmentVariable(PortNaming::kExtraPortsVariable));
#endif
}

PortSource devicePaths(const QStringList &paths)
{
    // The lambda keeps its own copy of the paths, so it may outlive the caller's list.
    return [paths] { return PortNaming::portList({}, existingPaths(paths)); };
}

} // namespace PortSources
