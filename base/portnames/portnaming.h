#pragma once

// How a port the user picks is named, listed and opened, on Windows and on Linux. Pure
// functions: both platforms' rules are tested everywhere; the link uses this platform's.

#include <QList>
#include <QString>
#include <QStringList>

namespace PortNaming {

// Windows: a port name begins with "COM", case-sensitively.
bool windowsNameAcceptable(const QString &name);
// The number after "COM"; 0 when that text is empty or not a decimal number.
int windowsPortNumber(const QString &name);
// The name a port opens under: from COM10 on, behind the device-namespace prefix.
QString windowsDeviceName(const QString &name);
// The name the port list shows for a port number: "COM" and the number.
QString windowsPortName(int portNumber);
// The name the flashing library opens for a port number: always behind the device-namespace
// prefix ("\\.\COM3"), which opens every port, also those numbered 10 and above.
QString windowsLibraryDeviceName(int portNumber);

// Linux: any name that is not empty; a tty name opens under /dev, a path as it stands.
bool linuxNameAcceptable(const QString &name);
QString linuxDeviceName(const QString &name);

// A port for the port list: its name, the device it leads to (whatever the name it is reached
// by) and whether it is a USB adapter.
struct ListedPort {
    QString name;
    QString deviceKey;
    bool usb = false;
};

// The port list as a user reads it: the USB adapters the system lists, then the extra device
// paths in their order, then the system's built-in ports; the system's names each in ascending
// order compared as plain strings (COM10 before COM2). A device already listed under another
// name is not listed again: the system's name wins over an extra path's.
QStringList portList(QList<ListedPort> system, const QList<ListedPort> &extra);

// The colon-separated device paths of an extra-ports variable, each once, in their order.
QStringList extraPathList(const QString &variable);

// The rules of the platform the program runs on.
bool nameAcceptable(const QString &name);
QString deviceName(const QString &name);

// A firmware upgrade hands the flashing library its port itself. Windows: any name that holds
// "COM", case-sensitively, by its windowsPortNumber(); Linux: any name linuxNameAcceptable()
// takes, by the name itself. On Windows the port saved at the last exit is preselected only
// under the same rule.
bool windowsUpgradeNameAcceptable(const QString &name);
bool upgradeNameAcceptable(const QString &name);

// The environment variable whose colon-separated device paths join the port list on Linux:
// a simulator's pseudo-terminal, a /dev/serial/by-id link, a socat bridge.
inline constexpr char kExtraPortsVariable[] = "LUMK4R_PORTS";

} // namespace PortNaming
