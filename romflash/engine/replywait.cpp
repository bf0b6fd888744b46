#include "replywait.h"

#include "loaderreplyscanner.h"

#include <QSerialPort>

namespace romflash {

namespace {
// However long a reply wait may be, it looks at the stop request this often.
constexpr qint64 kStopCheckIntervalMs = 5;
}  // namespace

bool lineHasFailed(const QSerialPort &port)
{
    // Not a line without control lines (UnsupportedOperationError) nor a read that timed out.
    switch (port.error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::NotOpenError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        return true;
    default:
        return false;
    }
}

ReplyWait awaitReply(QSerialPort &port, LoaderReplyScanner &scanner, const QDeadlineTimer &deadline,
                     const std::atomic<bool> &stopRequested, const LateReplyTest &isLate)
{
    for (;;) {
        while (const std::optional<DecodedReply> reply = scanner.next()) {
            if (!isLate(*reply))
                return {WaitEnd::Reply, *reply};
        }
        if (scanner.takeDamaged())
            return {WaitEnd::Damaged, {}};
        if (stopRequested) {
            // The worker is the port's only user, so the line is let go here, not by stop().
            port.close();
            return {WaitEnd::Stopped, {}};
        }
        if (!port.isOpen() || lineHasFailed(port))
            return {WaitEnd::PortLost, {}};
        if (deadline.hasExpired())
            return {WaitEnd::Silent, {}};
        port.waitForReadyRead(int(qMin(kStopCheckIntervalMs, deadline.remainingTime())));
        scanner.append(port.readAll());
    }
}

}  // namespace romflash
