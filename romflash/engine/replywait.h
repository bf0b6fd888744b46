#pragma once

// One wait for the loader's reply on the run's port: reads what comes until a reply turns up that
// the caller takes as the answer, the wait's deadline passes, the line fails or a stop is
// requested. Late replies and noise are read past, not taken.

#include "loaderreply.h"

#include <QDeadlineTimer>

#include <atomic>
#include <functional>

class QSerialPort;

namespace romflash {

class LoaderReplyScanner;

enum class WaitEnd {
    Reply,     // `reply` holds it
    Damaged,   // a reply with a bad CRC came and nothing intact after it
    Silent,    // the deadline passed
    PortLost,  // the port failed or is closed
    Stopped,   // a stop was requested; the port has been closed
};

struct ReplyWait {
    WaitEnd end = WaitEnd::Silent;
    DecodedReply reply;
};

using LateReplyTest = std::function<bool(const DecodedReply &)>;

ReplyWait awaitReply(QSerialPort &port, LoaderReplyScanner &scanner, const QDeadlineTimer &deadline,
                     const std::atomic<bool> &stopRequested, const LateReplyTest &isLate);

// A pulled adapter or a vanished far end, as opposed to a read that merely timed out.
bool lineHasFailed(const QSerialPort &port);

}  // namespace romflash
