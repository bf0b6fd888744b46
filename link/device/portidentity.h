#pragma once

// Which device a port name leads to. A USB adapter is reached as ttyUSB0, /dev/ttyUSB0, through
// /dev/serial/by-id/... or a link of the user's own, a path with "./" or ".." in it: all of them
// are one port. A character device is known by its device number, a pseudo-terminal (the
// simulated gimbal's) by the path its links resolve to, anything else by its resolved path.

#include <QString>
#include <QStringList>

#include <optional>

namespace PortIdentity {

// What the file system says about the end of a name's links.
struct DeviceFacts {
    bool exists = false;
    bool characterDevice = false;
    bool pseudoTerminal = false;
    quint32 major = 0;
    quint32 minor = 0;
    // The path with every link and "." and ".." resolved: the device's own for an existing one;
    // for a missing one, its nearest existing folder resolved and the rest as written.
    QString resolvedPath;
};

// The path a name stands for before any link is followed: a tty name under /dev, a relative
// path from `workingFolder`, with "." and ".." taken away as written.
QString absolutePath(const QString &name, const QString &workingFolder);

// The key of a device from what the file system says about it. Pure.
QString keyFromFacts(const DeviceFacts &facts);

// Asks the file system about an absolute path.
DeviceFacts factsOf(const QString &path);

// The key of the device a port name leads to, from the working folder: two names with the same
// key are one port.
QString deviceKey(const QString &name);

// The first two of the names that lead to the same device, if any.
std::optional<std::pair<QString, QString>> firstSameDevice(const QStringList &names);

} // namespace PortIdentity
