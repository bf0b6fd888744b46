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
    port.location = name;
    port.fromEnvironment = true;
    const QFileInfo path(name);
    if (!path.exists())
        port.description = QStringLiteral("device path, not present");
    else if (path.isSymLink())
        port.description = QStringLiteral("device path, a link to %1").arg(path.symLinkTarget());
    else
        port.description = QStringLiteral("device path");
    return port;
}

} // namespace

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
        port.description = listed->description();
        port.manufacturer = listed->manufacturer();
        port.serialNumber = listed->serialNumber();
        described.append(port);
    }
    return described;
}
