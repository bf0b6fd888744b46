/*
 * Maps port names to device names and merges port lists by string and list work alone; no port is
 * opened here. Both platforms' rules are compiled everywhere, and Q_OS_WIN picks between them only
 * in nameAcceptable(), deviceName() and upgradeNameAcceptable(). The conversions do not run the
 * acceptance tests themselves, and nothing is kept between calls.
 */
#include "portnaming.h"

#include <algorithm>

namespace PortNaming {

namespace {

const QString kComPrefix = QStringLiteral("COM");
const QString kDeviceNamespacePrefix = QStringLiteral("\\\\.\\");
const QString kLinuxDeviceFolder = QStringLiteral("/dev/");
constexpr int kFirstPrefixedPortNumber = 10;

} // namespace

bool windowsNameAcceptable(const QString &name)
{
    return name.startsWith(kComPrefix, Qt::CaseSensitive);
}

int windowsPortNumber(const QString &name)
{
    bool isNumber = false;
    // Drops the first three characters without checking that they are the prefix.
    const int number = name.mid(kComPrefix.size()).toInt(&isNumber, 10);
    return isNumber ? number : 0;
}

QString windowsDeviceName(const QString &name)
{
    // COM9 stays as it is and COM10 becomes \\.\COM10; a name without a readable number counts as
    // 0 and passes unchanged.
    if (windowsPortNumber(name) >= kFirstPrefixedPortNumber)
        return kDeviceNamespacePrefix + name;
    return name;
}

QString windowsPortName(int portNumber)
{
    return kComPrefix + QString::number(portNumber);
}

QString windowsLibraryDeviceName(int portNumber)
{
    return kDeviceNamespacePrefix + windowsPortName(portNumber);
}

bool linuxNameAcceptable(const QString &name)
{
    return !name.isEmpty();
}

QString linuxDeviceName(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return kLinuxDeviceFolder + name;
}

QStringList portList(QList<ListedPort> system, const QList<ListedPort> &extra)
{
    // The list is a by-value copy, so sorting leaves the caller's order alone; equal names keep
    // their given order.
    std::stable_sort(system.begin(), system.end(),
                     [](const ListedPort &a, const ListedPort &b) { return a.name < b.name; });
    QStringList names;
    QStringList keys;
    // Recording each key taken also drops a second extra path to the same device.
    const auto take = [&names, &keys](const ListedPort &port) {
        if (keys.contains(port.deviceKey))
            return;
        names.append(port.name);
        keys.append(port.deviceKey);
    };
    // The system's own names are taken first, so an extra path never hides the adapter's name.
    for (const ListedPort &port : system)
        keys.append(port.deviceKey);
    // Appends directly, since take() would reject every system port: their keys are already
    // recorded.
    for (const ListedPort &port : system) {
        if (port.usb)
            names.append(port.name);
    }
    for (const ListedPort &port : extra)
        take(port);
    for (const ListedPort &port : system) {
        if (!port.usb)
            names.append(port.name);
    }
    return names;
}

QStringList extraPathList(const QString &variable)
{
    QStringList paths;
    // "/a::/b:/a" gives /a and /b.
    for (const QString &path : variable.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

bool nameAcceptable(const QString &name)
{
#ifdef Q_OS_WIN
    return windowsNameAcceptable(name);
#else
    return linuxNameAcceptable(name);
#endif
}

QString deviceName(const QString &name)
{
#ifdef Q_OS_WIN
    return windowsDeviceName(name);
#else
    return linuxDeviceName(name);
#endif
}

bool windowsUpgradeNameAcceptable(const QString &name)
{
    return name.contains(kComPrefix, Qt::CaseSensitive);
}

bool upgradeNameAcceptable(const QString &name)
{
#ifdef Q_OS_WIN
    return windowsUpgradeNameAcceptable(name);
#else
    return linuxNameAcceptable(name);
#endif
}

} // namespace PortNaming
