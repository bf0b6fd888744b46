#include "portsource.h"

#include "portnaming.h"

#include <QSerialPortInfo>

namespace PortSources {

QStringList systemPorts()
{
    QStringList listed;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        listed.append(port.portName());
#ifdef Q_OS_WIN
    const QString extraPaths;
#else
    const QString extraPaths = qEnvironmentVariable(PortNaming::kExtraPortsVariable);
#endif
    return PortNaming::portList(listed, extraPaths);
}

} // namespace PortSources
