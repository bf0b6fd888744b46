#pragma once

// The run's serial line to the gimbal's boot loader. The run creates it on its worker, which is
// the only thread that touches the port, and deleting it lets the port go. It sends command
// frames and waits for replies, looking at the stop request while it waits.

#include "loaderreplyscanner.h"
#include "replywait.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSerialPort>
#include <QString>

#include <atomic>

namespace romflash {

class LoaderPort
{
public:
    explicit LoaderPort(const std::atomic<bool> &stopRequested) : m_stopRequested(stopRequested) {}
    LoaderPort(const LoaderPort &) = delete;
    LoaderPort &operator=(const LoaderPort &) = delete;

    // Sets the gimbal line up on `portName` and opens it.
    bool open(const QString &portName);
    bool isOpen() const { return m_port.isOpen(); }
    // Open and not failed: what was sent went out on a line that is still there.
    bool usable() const;
    void close() { m_port.close(); }

    // Drives RTS and DTR once before the first command, for adapters that wire them to the
    // controller. A line without control lines (a pseudo-terminal) refuses, which changes nothing.
    void pulseControlLines();

    // Sends one command frame with the `len` data bytes at `data`; nothing when the port is closed.
    void send(const unsigned char *data, unsigned char len);
    void send(const QByteArray &command);
    // Forgets what the line holds and what has been read but not taken as a reply.
    void dropInput();
    // One wait for a reply (replywait.h) on this line, with the bytes read before it.
    ReplyWait awaitReply(const QDeadlineTimer &deadline, const LateReplyTest &isLate);

private:
    QSerialPort m_port;
    // What has been read from the port and not yet taken as a reply.
    LoaderReplyScanner m_replyBytes;
    const std::atomic<bool> &m_stopRequested;
};

}  // namespace romflash
