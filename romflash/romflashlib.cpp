#include "romflashlib.h"

#include "loadercrc.h"
#include "loaderframe.h"
#include "loaderline.h"
#include "loaderreply.h"
#include "loaderrun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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
    if (romflash::LoaderRun *run = activeRun)
        run->line().send(data, len);
    return true;
}

unsigned char RomflashLib::threadFlashLoaderGetStatus(unsigned long long timeout, unsigned int *value)
{
    romflash::LoaderRun *run = activeRun;
    if (!run || !run->line().isOpen())
        return romflash::ReplyNoReply;
    const QDeadlineTimer deadline(qint64(static_cast<quint32>(timeout)), Qt::PreciseTimer);
    const romflash::ReplyWait wait =
        run->line().awaitReply(deadline, [](const romflash::DecodedReply &) { return false; });
    if (wait.end == romflash::WaitEnd::Damaged)
        return romflash::ReplyNoIntactFrame;
    if (wait.end != romflash::WaitEnd::Reply)
        return romflash::ReplyNoReply;
    *value = wait.reply.value;
    return wait.reply.status;
}

bool RomflashLib::threadFlashLoaderProc(RomflashLib *lib)
{
    bool stopped = false;
    {
        // Made here, so that its port belongs to the worker's thread, and deleted here with it.
        romflash::LoaderRun run(
            {lib->portName, lib->portNumber, lib->firmwareFile, lib->info,
             {lib->checkTimeout, lib->eraseFlashTimeout, lib->loadDataTimeout, lib->appHeadTimeout, lib->goToAppTimeout},
             lib->stopRequested},
            [lib](const UpgradeInfo &fields) { lib->post(fields); });
        lib->activeRun = &run;
        stopped = run.execute();
        lib->info = run.info();
        stopped = lib->threadFlashLoaderExit(stopped);
    }
    // The last use of lib: a waiting destroyClass() may delete it as soon as the run is idle.
    lib->markIdle();
    return stopped;
}

bool RomflashLib::threadFlashLoaderExit(bool result)
{
    // Let go before status 1, so that a receiver that has it finds no line in use.
    if (romflash::LoaderRun *run = activeRun.exchange(nullptr))
        run->release();
    {
        // Called from outside a run, it only posts the ending: a library left Finishing with no
        // worker to make it idle would keep the next init() or start() waiting for good.
        const std::lock_guard lock(runMutex);
        if (runState == RunState::Running)
            runState = RunState::Finishing;
    }
    post(UpgradeInfo{UpgradeEnded});
    return result;
}

void RomflashLib::post(const UpgradeInfo &fields)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new UpgradeEvent(fields));
}
