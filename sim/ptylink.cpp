#include "ptylink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/inotify.h>
#endif

namespace sim {

namespace {
// While no program has the port open, the master reports a hang-up; this is how often the
// simulator looks again.
constexpr int kHostProbeIntervalMs = 5;

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool makeRaw(const QString &slave, QString *error)
{
    const int fd = ::open(QFile::encodeName(slave).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        *error = systemError("cannot open the pseudo-terminal's slave");
        return false;
    }
    termios tio{};
    bool ok = tcgetattr(fd, &tio) == 0;
    if (ok) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        ok = tcsetattr(fd, TCSANOW, &tio) == 0;
    }
    if (!ok)
        *error = systemError("cannot put the pseudo-terminal in raw mode");
    ::close(fd);
    return ok;
}
// A path left behind by a simulator that was killed may lead to a pseudo-terminal whose number
// another one has since been given: taking it over would leave two gimbals on one line for
// whoever still has the old path. A path to a dead one, or to nothing, is replaced.
bool leadsToLiveLine(const QString &linkPath, QString *error)
{
    const QFileInfo link(linkPath);
    if (!link.isSymLink())
        return false;
    const QString target = link.symLinkTarget();
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    *error = QStringLiteral("%1 leads to %2, a line in use, perhaps by another gimbal-sim: end that one or "
                            "give another --port").arg(linkPath, target);
    return true;
}
}  // namespace

PtyLink::PtyLink(QObject *parent) : QObject(parent)
{
    m_probe.setInterval(kHostProbeIntervalMs);
    connect(&m_probe, &QTimer::timeout, this, &PtyLink::probeHost);
}

PtyLink::~PtyLink()
{
    unplug();
}

bool PtyLink::open(const QString &linkPath, QString *error)
{
    closeMaster();
    if (leadsToLiveLine(linkPath, error))
        return false;
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        *error = systemError("cannot create a pseudo-terminal");
        closeMaster();
        return false;
    }
    m_slaveName = QString::fromLocal8Bit(ptsname(m_master));
    if (!makeRaw(m_slaveName, error)) {
        closeMaster();
        return false;
    }
    // Before the port is published, so that no open goes uncounted.
    watchOpens();

    // Publish under a temporary name first, so that the path never points nowhere.
    QDir().mkpath(QFileInfo(linkPath).absolutePath());
    const QString temporary = linkPath + QStringLiteral(".new");
    QFile::remove(temporary);
    if (::symlink(QFile::encodeName(m_slaveName).constData(), QFile::encodeName(temporary).constData()) != 0
        || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(linkPath).constData()) != 0) {
        *error = systemError(qPrintable(QStringLiteral("cannot publish the port as %1").arg(linkPath)));
        QFile::remove(temporary);
        closeMaster();
        return false;
    }
    m_linkPath = linkPath;

    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PtyLink::readAvailable);
    m_readNotifier->setEnabled(false);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &PtyLink::flushPending);
    m_writeNotifier->setEnabled(false);
    if (m_watch < 0)
        m_probe.start();
    return true;
}

void PtyLink::watchOpens()
{
#ifdef __linux__
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch < 0)
        return;
    if (inotify_add_watch(m_watch, QFile::encodeName(m_slaveName).constData(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(m_watch);
        m_watch = -1;
        return;
    }
    m_openFiles = 0;
    m_watchNotifier = std::make_unique<QSocketNotifier>(m_watch, QSocketNotifier::Read);
    connect(m_watchNotifier.get(), &QSocketNotifier::activated, this, &PtyLink::readOpens);
#endif
}

void PtyLink::readOpens()
{
#ifdef __linux__
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_watch, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // In the order they happened: a close and the open right after it end the program's
            // present connection and start its next one.
            if (event->mask & IN_OPEN) {
                if (++m_openFiles == 1 && !m_hostPresent)
                    hostCame();
            } else if (event->mask & IN_CLOSE) {
                m_openFiles = qMax(0, m_openFiles - 1);
                if (m_openFiles == 0 && m_hostPresent)
                    hostGone();
            }
            if (m_watch < 0)
                return;  // the line was unplugged meanwhile
        }
    }
#endif
}

void PtyLink::hostCame()
{
    m_probe.stop();
    m_hostPresent = true;
    m_readNotifier->setEnabled(true);
    emit hostOpened();
    if (m_master >= 0)
        readAvailable();
}

void PtyLink::unplug()
{
    if (m_master < 0)
        return;
    removeLink();
    const bool wasPresent = m_hostPresent;
    closeMaster();
    if (wasPresent)
        emit hostClosed();
}

void PtyLink::removeLink()
{
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).isSymLink()
        && QFileInfo(m_linkPath).symLinkTarget() == m_slaveName)
        QFile::remove(m_linkPath);
}

void PtyLink::closeMaster()
{
    m_probe.stop();
    m_watchNotifier.reset();
    if (m_watch >= 0)
        ::close(m_watch);
    m_watch = -1;
    m_openFiles = 0;
    m_readNotifier.reset();
    m_writeNotifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    m_hostPresent = false;
    m_pending.clear();
}

int PtyLink::hostBaud() const
{
    static constexpr struct {
        speed_t speed;
        int baud;
    } kSpeeds[] = {
        {B1200, 1200},     {B2400, 2400},     {B4800, 4800},     {B9600, 9600},
        {B19200, 19200},   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
        {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
    };
    termios tio{};
    if (m_master < 0 || tcgetattr(m_master, &tio) != 0)
        return 0;
    const speed_t speed = cfgetispeed(&tio);
    for (const auto &s : kSpeeds) {
        if (s.speed == speed)
            return s.baud;
    }
    return 0;
}

void PtyLink::write(const QByteArray &bytes)
{
    // Bytes sent while nobody has the port open are lost, as on a real line.
    if (m_master < 0 || !m_hostPresent)
        return;
    m_pending.append(bytes);
    flushPending();
}

void PtyLink::flushPending()
{
    while (!m_pending.isEmpty()) {
        const ssize_t n = ::write(m_master, m_pending.constData(), static_cast<size_t>(m_pending.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN)
                break;
            hostGone();
            return;
        }
        m_pending.remove(0, static_cast<int>(n));
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

void PtyLink::readAvailable()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            emit received(QByteArray(buffer, static_cast<int>(n)));
            if (m_master < 0)
                return;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        hostGone();  // EIO: the last program holding the port has closed it
        return;
    }
}

void PtyLink::probeHost()
{
    char byte;
    const ssize_t n = ::read(m_master, &byte, 1);
    if (n < 0 && errno == EIO)
        return;
    m_probe.stop();
    m_hostPresent = true;
    m_readNotifier->setEnabled(true);
    emit hostOpened();
    if (n == 1)
        emit received(QByteArray(1, byte));
    if (m_master >= 0)
        readAvailable();
}

void PtyLink::hostGone()
{
    // What the program had not read yet goes with it, as on an adapter that is closed.
    tcflush(m_master, TCIOFLUSH);
    m_pending.clear();
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    const bool wasPresent = m_hostPresent;
    m_hostPresent = false;
    if (m_watch < 0)
        m_probe.start();
    if (wasPresent)
        emit hostClosed();
}

}  // namespace sim
