/*
 * Moves bytes over one non-blocking descriptor, which open() takes from a tty path and
 * openPseudoTerminal() gets as the master of a new pair. Both drop the descriptor held before and
 * put the line in raw mode, so that echo, line editing and newline translation don't alter the
 * bytes. Waiting is done in poll(), not in the reads and writes themselves, and readUntilQuiet()
 * is built from repeated calls of read().
 */
#include "rawtty.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

RawTty::~RawTty()
{
    close();
}

bool RawTty::open(const QString &path)
{
    close();
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios tio{};
    tcgetattr(m_fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_fd, TCSANOW, &tio);
    return true;
}

bool RawTty::openPseudoTerminal()
{
    close();
    m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0 || ::grantpt(m_fd) != 0 || ::unlockpt(m_fd) != 0) {
        // The message is taken before close(), whose system call may change errno.
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        close();
        return false;
    }
    m_peerPath = QString::fromLocal8Bit(::ptsname(m_fd));
    termios tio{};
    tcgetattr(m_fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_fd, TCSANOW, &tio);
    return true;
}

void RawTty::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_peerPath.clear();
}

bool RawTty::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        if (n < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // The line may take only part of the bytes: with 10 offered and 4 taken, the next round
        // sends from the fifth.
        done += n;
    }
    return true;
}

QByteArray RawTty::read(int count, int timeoutMs)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < count) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = ::read(m_fd, buffer, std::min<size_t>(sizeof buffer, size_t(count - got.size())));
        if (n > 0)
            got.append(buffer, static_cast<int>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return got;
}

QByteArray RawTty::readUntilQuiet(int quietMs)
{
    QByteArray got;
    for (;;) {
        // Quiet is measured in whole windows: each read() ends after quietMs or 4096 bytes, and
        // one that brings nothing ends the loop.
        const QByteArray more = read(4096, quietMs);
        if (more.isEmpty())
            return got;
        got += more;
    }
}

bool RawTty::hungUp(int timeoutMs)
{
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR))
        return true;
    char byte;
    // Waiting data wakes the poll too, so a byte is read to tell it from a hang-up; later reads no
    // longer get that byte.
    const ssize_t n = ::read(m_fd, &byte, 1);
    return n == 0 || (n < 0 && errno == EIO);
}
