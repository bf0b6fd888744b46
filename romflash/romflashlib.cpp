#include "romflashlib.h"

#include "loadercrc.h"
#include "loaderframe.h"
#include "loaderline.h"
#include "loaderreply.h"
#include "loaderrun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// However long a reply wait may be, it looks at the stop request this often.
constexpr int kStopCheckIntervalMs = 5;
// A command frame goes into the line driver's buffer at once; this only bounds a line that hangs.
constexpr int kCommandWriteTimeoutMs = 100;

bool lineHasFailed(const QSerialPort &port)
{
    const QSerialPort::SerialPortError error = port.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

}  // namespace

RomflashLib::RomflashLib() = default;

RomflashLib::~RomflashLib()
{
    stop();
    std::unique_lock lock(runMutex);
    waitForIdle(lock);
}

RomflashLib *RomflashLib::createClass()
{
    return new RomflashLib;
}

void RomflashLib::destroyClass(RomflashLib *lib)
{
    delete lib;
}

bool RomflashLib::init(QObject *receiver)
{
    std::unique_lock lock(runMutex);
    if (!waitForIdle(lock))
        return false;
    this->receiver = receiver;
    portNumber = 0;
    portName.clear();
    firmwareFile.clear();
    stopRequested = false;
    return true;
}

bool RomflashLib::start(int portNumber, QString firmwareFile)
{
    return launch(romflash::loaderPortName(portNumber), portNumber, firmwareFile);
}

bool RomflashLib::start(const QString &portName, const QString &firmwareFile)
{
    return launch(portName, 0, firmwareFile);
}

bool RomflashLib::launch(const QString &portName, int portNumber, const QString &firmwareFile)
{
    std::unique_lock lock(runMutex);
    if (!waitForIdle(lock))
        return false;
    this->portName = portName;
    this->portNumber = portNumber;
    this->firmwareFile = firmwareFile;
    stopRequested = false;
    runState = RunState::Running;
    // The run reports everything through events; its result is not read.
    static_cast<void>(QtConcurrent::run(QThreadPool::globalInstance(), &RomflashLib::threadFlashLoaderProc, this));
    return true;
}

void RomflashLib::stop()
{
    stopRequested = true;
}

bool RomflashLib::waitForIdle(std::unique_lock<std::mutex> &lock)
{
    if (runState == RunState::Running && !stopRequested)
        return false;
    runEnded.wait(lock, [this] { return runState == RunState::Idle; });
    return true;
}

void RomflashLib::markIdle()
{
    const std::lock_guard lock(runMutex);
    runState = RunState::Idle;
    runEnded.notify_all();
}

void RomflashLib::setCheckTimeout(unsigned long long timeoutMs)
{
    checkTimeout = timeoutMs;
}

void RomflashLib::setEraseFlashTimeout(unsigned long long timeoutMs)
{
    eraseFlashTimeout = timeoutMs;
}

void RomflashLib::setLoadDataTimeout(unsigned long long timeoutMs)
{
    loadDataTimeout = timeoutMs;
}

void RomflashLib::setAppHeadTimeout(unsigned long long timeoutMs)
{
    appHeadTimeout = timeoutMs;
}

void RomflashLib::setGoToAppTimeout(unsigned long long timeoutMs)
{
    goToAppTimeout = timeoutMs;
}

unsigned short RomflashLib::calculateCrc16(const unsigned char *data, unsigned int len)
{
    return romflash::loaderCrc16(data, len);
}

bool RomflashLib::recvDataProc(int len, const unsigned char *src, unsigned char *dst)
{
    return romflash::findLoaderFrame(len, src, dst);
}

bool RomflashLib::threadFlashLoaderSendData(const unsigned char *data, unsigned char len)
{
    if (port && port->isOpen()) {
        port->write(romflash::encodeLoaderFrame(data, len));
        // No event loop runs on the worker to hand the frame to the line.
        port->waitForBytesWritten(kCommandWriteTimeoutMs);
    }
    return true;
}

unsigned char RomflashLib::threadFlashLoaderGetStatus(unsigned long long timeout, unsigned int *value)
{
    if (!port || !port->isOpen())
        return romflash::ReplyNoReply;
    const romflash::DecodedReply reply = romflash::decodeLoaderReply(readReply(static_cast<quint32>(timeout)));
    if (reply.fromLoader)
        *value = reply.value;
    return reply.status;
}

// Bytes that arrive after the reply stay in the port: a late reply is the start of the next wait.
QByteArray RomflashLib::readReply(quint32 timeoutMs)
{
    const QDeadlineTimer deadline(qint64(timeoutMs), Qt::PreciseTimer);
    QByteArray received;
    for (;;) {
        received += port->read(romflash::kLoaderReplyBytes - received.size());
        if (received.size() == romflash::kLoaderReplyBytes || deadline.hasExpired())
            return received;
        if (stopRequested) {
            // The worker is the port's only user, so the line is let go here, not by stop().
            port->close();
            return received;
        }
        const int sliceMs = int(qMin<qint64>(kStopCheckIntervalMs, deadline.remainingTime()));
        if (!port->waitForReadyRead(sliceMs) && lineHasFailed(*port)) {
            // A pulled adapter answers every wait at once; the wait still lasts its time, so
            // that retrying on it until the user cancels does not spin.
            QThread::msleep(static_cast<unsigned long>(sliceMs));
        }
    }
}

bool RomflashLib::threadFlashLoaderProc(RomflashLib *lib)
{
    const bool stopped = lib->threadFlashLoaderExit(romflash::LoaderRun(*lib).execute());
    // The last use of lib: a waiting destroyClass() may delete it as soon as the run is idle.
    lib->markIdle();
    return stopped;
}

bool RomflashLib::threadFlashLoaderExit(bool result)
{
    // Deleting closes. The port is released here because it belongs to the worker's thread.
    delete port;
    port = nullptr;
    delete file;
    file = nullptr;
    {
        const std::lock_guard lock(runMutex);
        runState = RunState::Finishing;
    }
    post(UpgradeInfo{UpgradeEnded});
    return result;
}

void RomflashLib::postStatus(qint32 status)
{
    info.status = status;
    post(info);
}

void RomflashLib::post(const UpgradeInfo &fields)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new UpgradeEvent(fields));
}
