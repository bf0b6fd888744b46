#pragma once

// The open port's line used past the port's own buffers, where going through the port would
// cost the event loop several turns 20 times a second: a request written straight to the
// driver, a reply read straight from it, and the port's reports of received bytes switched off
// while a reply is on its way. The straight writes and reads are Unix only; elsewhere the bytes
// go through the port.

#include "linkframe.h"

#include <QByteArrayView>
#include <QPointer>
#include <QSerialPort>
#include <QSocketNotifier>

#include <functional>

class DirectLine
{
public:
    // How a straight read ended.
    enum class ReadEnd {
        Stopped,  // the reader asked to stop
        Drained,  // the driver holds nothing more
        Failed,   // the line failed or was closed: the port, reading itself, tells what went wrong
        NotRead,  // nothing read: the port holds received bytes of its own, or there are no straight reads
    };

    // The port that has just opened; what was found for the one before is forgotten.
    void attach(QSerialPort *port);

    // Writes the frame straight to the driver, which always has room for 64 bytes, when the port
    // holds nothing unwritten; what the driver does not take goes through the port, handed to the
    // driver at once.
    void writeFrame(const LinkFrame &frame);

    // Hands what the driver holds to `take`, a chunk at a time, until `take` returns true, the
    // driver holds nothing more or the line fails. Anything the port itself still holds is left
    // to its own reads.
    ReadEnd readAvailable(const std::function<bool(QByteArrayView)> &take);

    // Stops or resumes the port's reports of received bytes; false when it has no notifier.
    bool setReadReports(bool enabled);

private:
    static constexpr qint64 kReadChunkBytes = 512;

    QPointer<QSerialPort> port;
    QPointer<QSocketNotifier> readNotifier;  // the port's, found once per opening
};
