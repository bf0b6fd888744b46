#include "romflashlib.h"

#include "loadercrc.h"
#include "loaderframe.h"
#include "loaderline.h"
#include "loaderreply.h"
#include "loaderreplyscanner.h"
#include "loaderrun.h"
#include "replywait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A command frame goes into the line driver's buffer at once; this only bounds a line that hangs.
constexpr int kCommandWriteTimeoutMs = 100;

}  // namespace

RomflashLib::RomflashLib() : replyBytes(std::make_unique<romflash::LoaderReplyScanner>()) {}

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
    const QDeadlineTimer deadline(qint64(static_cast<quint32>(timeout)), Qt::PreciseTimer);
    const romflash::ReplyWait wait = romflash::awaitReply(*port, *replyBytes, deadline, stopRequested,
                                                          [](const romflash::DecodedReply &) { return false; });
    if (wait.end == romflash::WaitEnd::Damaged)
        return romflash::ReplyNoIntactFrame;
    if (wait.end != romflash::WaitEnd::Reply)
        return romflash::ReplyNoReply;
    *value = wait.reply.value;
    return wait.reply.status;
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
