/*
 * Reduces the different spellings of a port to one string key, so that comparing keys tells
 * whether two names open the same device. On Windows the key is the normalised name alone.
 * Elsewhere deviceKey() makes the name absolute, gathers facts about it and turns these into a
 * key; only the middle step depends on what the device is at that moment, so a key can change when
 * an adapter is plugged in or pulled out.
 */
#include "portidentity.h"

#include "portnaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

namespace PortIdentity {

namespace {

#ifdef Q_OS_LINUX
// The device numbers of pseudo-terminals' slave ends (Unix98 ptys).
constexpr quint32 kFirstPtySlaveMajor = 136;
constexpr quint32 kPtySlaveMajorCount = 8;
#endif

// The nearest folder of a path that exists, resolved, and the rest of the path as written.
QString resolvedThroughExistingFolder(const QString &path)
{
    // Moves one component at a time from head to rest until head exists. With /dev present but
    // /dev/serial missing, "/dev/serial/x" gives rest "x", then "serial/x" with head "/dev", and
    // the two are joined again. The root is not tried: the path then comes back unchanged.
    QString rest;
    QString head = path;
    while (!head.isEmpty()) {
        const QFileInfo info(head);
        const QString resolved = info.canonicalFilePath();
        if (!resolved.isEmpty())
            return rest.isEmpty() ? resolved : QDir::cleanPath(resolved + QLatin1Char('/') + rest);
        const int slash = int(head.lastIndexOf(QLatin1Char('/')));
        if (slash <= 0)
            break;
        rest = rest.isEmpty() ? head.mid(slash + 1) : head.mid(slash + 1) + QLatin1Char('/') + rest;
        head = head.left(slash);
    }
    return path;
}

} // namespace

QString absolutePath(const QString &name, const QString &workingFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(workingFolder);
    return name;
#else
    if (!name.contains(QLatin1Char('/')))
        return PortNaming::linuxDeviceName(name);
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(name));
#endif
}

QString keyFromFacts(const DeviceFacts &facts)
{
    // The prefix keeps the kinds of key apart. A character device 188:0 gives "device 188:0",
    // while one with major 136 is a pseudo-terminal on Linux and gives "path " and its resolved
    // path.
    if (facts.exists && facts.characterDevice && !facts.pseudoTerminal)
        return QStringLiteral("device %1:%2").arg(facts.major).arg(facts.minor);
    return QStringLiteral("path ") + facts.resolvedPath;
}

DeviceFacts factsOf(const QString &path)
{
    DeviceFacts facts;
    facts.resolvedPath = resolvedThroughExistingFolder(path);
#ifdef Q_OS_UNIX
    struct stat status {};
    // stat() follows links, so st_rdev is the number of the device at their end. When it fails the
    // flags stay false and the key rests on the path.
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        facts.exists = true;
        facts.characterDevice = S_ISCHR(status.st_mode);
        facts.major = major(status.st_rdev);
        facts.minor = minor(status.st_rdev);
#ifdef Q_OS_LINUX
        // The range is half open: majors 136 to 143.
        facts.pseudoTerminal = facts.characterDevice && facts.major >= kFirstPtySlaveMajor
                               && facts.major < kFirstPtySlaveMajor + kPtySlaveMajorCount;
#else
        facts.pseudoTerminal = facts.characterDevice && facts.resolvedPath.startsWith(QLatin1String("/dev/ttys"));
#endif
    }
#else
    facts.exists = QFileInfo::exists(path);
#endif
    return facts;
}

QString deviceKey(const QString &name)
{
#ifdef Q_OS_WIN
    // COM3, com3 and \\.\COM3 are one port; Windows has no links to serial ports.
    QString port = name;
    if (port.startsWith(QLatin1String("\\\\.\\")))
        port.remove(0, 4);
    return QStringLiteral("port ") + port.toUpper();
#else
    return keyFromFacts(factsOf(absolutePath(name, QDir::currentPath())));
#endif
}

std::optional<std::pair<QString, QString>> firstSameDevice(const QStringList &names)
{
    // Stays parallel to names, since the search ends at the first repeated key; an index into one
    // is therefore valid in the other.
    QStringList keys;
    for (const QString &name : names) {
        const QString key = deviceKey(name);
        const qsizetype earlier = keys.indexOf(key);
        if (earlier >= 0)
            return std::make_pair(names.at(earlier), name);
        keys.append(key);
    }
    return std::nullopt;
}

} // namespace PortIdentity
