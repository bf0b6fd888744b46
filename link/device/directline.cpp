#include "directline.h"

#include "readwakeup.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

void DirectLine::attach(QSerialPort *opened)
{
    port = opened;
    readNotifier = nullptr;
}

void DirectLine::writeFrame(const LinkFrame &frame)
{
    if (!port || !port->isOpen())
        return;
    const char *bytes = reinterpret_cast<const char *>(frame.data());
    qint64 written = 0;
#ifdef Q_OS_UNIX
    // Going through the port's buffer switches its write notifier on and off again, three more
    // turns of the event loop.
    if (port->bytesToWrite() == 0) {
        const ssize_t n = ::write(port->handle(), bytes, kFrameSize);
        written = n > 0 ? n : 0;
    }
#endif
    if (written != kFrameSize) {
        port->write(bytes + written, kFrameSize - written);
        // Hand the bytes to the driver now rather than on the next turn of the event loop.
        port->flush();
    }
}

DirectLine::ReadEnd DirectLine::readAvailable(const std::function<bool(QByteArrayView)> &take)
{
#ifdef Q_OS_UNIX
    // A read through the port would have it watch the line again, and each switch costs the
    // event loop a turn.
    if (!port || !port->isOpen() || port->bytesAvailable() != 0)
        return ReadEnd::NotRead;
    const int fd = port->handle();
    char bytes[kReadChunkBytes];
    ssize_t count = 0;
    while ((count = ::read(fd, bytes, sizeof bytes)) > 0) {
        // `take` may close the port; nothing here touches it after a stop.
        if (take(QByteArrayView(bytes, count)))
            return ReadEnd::Stopped;
    }
    if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        return ReadEnd::Failed;
    return ReadEnd::Drained;
#else
    Q_UNUSED(take);
    return ReadEnd::NotRead;
#endif
}

bool DirectLine::setReadReports(bool enabled)
{
    if (!port)
        return false;
    if (!readNotifier)
        readNotifier = ReadWakeup::readNotifier(*port);
    if (!readNotifier)
        return false;
    readNotifier->setEnabled(enabled);
    return true;
}
