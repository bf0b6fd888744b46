#include "loaderport.h"

#include "gimballine.h"
#include "loaderframe.h"

#include <QThread>

namespace romflash {

namespace {

// A command frame goes into the line driver's buffer at once; this only bounds a line that hangs.
constexpr int kCommandWriteTimeoutMs = 100;
// How long each level of the control-line pulse is held.
constexpr unsigned long kControlLinePulseMs = 20;

}  // namespace

bool LoaderPort::open(const QString &portName)
{
    setUpGimbalLine(m_port, portName);
    return m_port.open(QIODevice::ReadWrite);
}

bool LoaderPort::usable() const
{
    return m_port.isOpen() && !lineHasFailed(m_port);
}

void LoaderPort::pulseControlLines()
{
    m_port.setRequestToSend(false);
    m_port.setDataTerminalReady(false);
    QThread::msleep(kControlLinePulseMs);
    m_port.setDataTerminalReady(true);
    QThread::msleep(kControlLinePulseMs);
}

void LoaderPort::send(const unsigned char *data, unsigned char len)
{
    if (!m_port.isOpen())
        return;
    m_port.write(encodeLoaderFrame(data, len));
    // No event loop runs on the worker to hand the frame to the line.
    m_port.waitForBytesWritten(kCommandWriteTimeoutMs);
}

void LoaderPort::send(const QByteArray &command)
{
    send(reinterpret_cast<const unsigned char *>(command.constData()), static_cast<unsigned char>(command.size()));
}

void LoaderPort::dropInput()
{
    m_port.clear(QSerialPort::Input);
    m_replyBytes.clear();
}

ReplyWait LoaderPort::awaitReply(const QDeadlineTimer &deadline, const LateReplyTest &isLate)
{
    return romflash::awaitReply(m_port, m_replyBytes, deadline, m_stopRequested, isLate);
}

}  // namespace romflash
