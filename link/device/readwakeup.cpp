#include "readwakeup.h"

#include <QSerialPort>
#include <QSocketNotifier>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace ReadWakeup {

bool setWakeAfterBytes(QSerialPort &port, int bytes)
{
#ifdef Q_OS_UNIX
    const int fd = port.handle();
    termios settings {};
    if (!port.isOpen() || fd < 0 || ::tcgetattr(fd, &settings) != 0)
        return false;
    // With no time limit, poll() reports a non-canonical terminal readable once VMIN bytes are
    // waiting; the port's reads stay non-blocking and take what there is.
    settings.c_cc[VMIN] = cc_t(std::clamp(bytes, 1, kMaxBytes));
    settings.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
#else
    Q_UNUSED(port);
    Q_UNUSED(bytes);
    return false;
#endif
}

QSocketNotifier *readNotifier(QSerialPort &port)
{
    if (!port.isOpen())
        return nullptr;
    const auto notifiers = port.findChildren<QSocketNotifier *>(Qt::FindDirectChildrenOnly);
    for (QSocketNotifier *notifier : notifiers) {
        if (notifier->type() == QSocketNotifier::Read && notifier->socket() == port.handle())
            return notifier;
    }
    return nullptr;
}

} // namespace ReadWakeup
