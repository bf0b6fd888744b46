#include "portinspection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

namespace {

#ifdef Q_OS_LINUX

// Where serial port lock files are kept, as the serial port library looks for them.
const char *const kLockFolders[] = {"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks",
                                    "/var/spool/uucp", "/tmp", "/var/tmp", "/var/lock/lockdev"};
// getgrouplist() is asked again with room for this many more when the first guess is short.
constexpr int kGroupListHeadroom = 16;

QString groupName(gid_t gid)
{
    const group *entry = getgrgid(gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

QStringList sessionGroups()
{
    QStringList names{groupName(getegid())};
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> gids(count);
        const int got = getgroups(count, gids.data());
        for (int i = 0; i < got; ++i) {
            const QString name = groupName(gids[i]);
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

QStringList accountGroups()
{
    const passwd *user = getpwuid(geteuid());
    if (!user)
        return {};
    int count = kGroupListHeadroom;
    std::vector<gid_t> gids(count);
    if (getgrouplist(user->pw_name, user->pw_gid, gids.data(), &count) < 0) {
        gids.resize(count + kGroupListHeadroom);
        count = int(gids.size());
        if (getgrouplist(user->pw_name, user->pw_gid, gids.data(), &count) < 0)
            return {};
    }
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(groupName(gids[i]));
    return names;
}

// The lock file name a program gives a device: "LCK.." and the path without "/dev/", its
// slashes turned to underscores.
QString lockFileName(QString path)
{
    if (path.startsWith(QLatin1String("/dev/")))
        path.remove(0, 5);
    return QStringLiteral("LCK..") + path.replace(QLatin1Char('/'), QLatin1Char('_'));
}

// The program's own name: the file it was started from (the kernel's short name is cut at
// 15 characters).
QString programOf(qint64 pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (commandLine.open(QIODevice::ReadOnly)) {
        const QByteArray first = commandLine.read(4096).split('\0').value(0);
        if (!first.isEmpty())
            return QFileInfo(QFile::decodeName(first)).fileName();
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll().trimmed());
}

bool processRuns(qint64 pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

PortHolder holderFromLockFiles(const QStringList &paths)
{
    for (const char *folder : kLockFolders) {
        for (const QString &path : paths) {
            QFile lock(QDir(QLatin1String(folder)).filePath(lockFileName(path)));
            if (!lock.open(QIODevice::ReadOnly))
                continue;
            PortHolder holder = holderFromLockFile(lock.read(4096));
            // A lock left by a program that has ended holds nothing.
            if (holder.pid <= 0 || !processRuns(holder.pid))
                continue;
            const QString running = programOf(holder.pid);
            if (!running.isEmpty())
                holder.program = running;
            return holder;
        }
    }
    return {};
}

// A process that has the device open; only the user's own processes can be looked into.
PortHolder holderWithDeviceOpen(const QString &device)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pidText : pids) {
        bool isNumber = false;
        const qint64 pid = pidText.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        const QStringList entries = fds.entryList(QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : entries) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == device)
                return {pid, programOf(pid)};
        }
    }
    return {};
}

bool modemManagerRuns()
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pidText : pids) {
        bool isNumber = false;
        const qint64 pid = pidText.toLongLong(&isNumber);
        if (isNumber && programOf(pid) == QLatin1String(kModemManagerProgram))
            return true;
    }
    return false;
}

#endif

} // namespace

PortOpenFailure inspectPortOpenFailure(const QString &portName, const QString &devicePath,
                                       QSerialPort::SerialPortError error, const QString &reason)
{
    PortOpenFailure failure;
    failure.portName = portName;
    failure.reason = reason;
    if (error != QSerialPort::PermissionError)
        return failure;
#ifdef Q_OS_LINUX
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    const QByteArray native = QFile::encodeName(device);
    // The serial port library says "permission" for a refused right and for a busy port alike.
    if (!device.isEmpty() && access(native.constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        failure.kind = PortOpenFailure::Refused;
        failure.deviceGroup = QFileInfo(device).group();
        failure.sessionGroups = sessionGroups();
        failure.accountGroups = accountGroups();
        return failure;
    }
    failure.kind = PortOpenFailure::Busy;
    QStringList names{devicePath};
    if (!device.isEmpty() && device != devicePath)
        names.append(device);
    failure.holder = holderFromLockFiles(names);
    if (!failure.holder.isKnown() && !device.isEmpty())
        failure.holder = holderWithDeviceOpen(device);
    if (!failure.holder.isKnown())
        failure.modemManagerRunning = modemManagerRuns();
#else
    Q_UNUSED(devicePath);
    // Windows refuses a port that another program has open with "access denied".
    failure.kind = PortOpenFailure::Busy;
#endif
    return failure;
}
