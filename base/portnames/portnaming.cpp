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
    const int number = name.mid(kComPrefix.size()).toInt(&isNumber, 10);
    return isNumber ? number : 0;
}

QString windowsDeviceName(const QString &name)
{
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

QStringList portList(QStringList listedNames, const QString &extraPaths)
{
    std::sort(listedNames.begin(), listedNames.end());
    QStringList devices;
    for (const QString &name : listedNames)
        devices.append(linuxDeviceName(name));
    for (const QString &path : extraPaths.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (devices.contains(path))
            continue;
        listedNames.append(path);
        devices.append(path);
    }
    return listedNames;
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
