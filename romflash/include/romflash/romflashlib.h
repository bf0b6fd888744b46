#pragma once

// The Romflash library's interface: flashes a firmware image file into the gimbal's controller
// through its serial boot loader, one run at a time on a worker of the process-wide thread pool,
// and reports every milestone of the run to a receiver object as an UpgradeEvent.

#include "romflashentrytag.h"
#include "romflashexport.h"
#include "upgradeevent.h"
#include "upgradestatus.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>

class QObject;

namespace romflash {
class LoaderRun;
}

// Called from the program's GUI thread: createClass(), init(receiver), start(port, file) for each
// upgrade, stop() to cancel one, destroyClass(). Events flow to the receiver until one with
// status 1 (UpgradeEnded) arrives; nothing is posted to it after that.
class ROMFLASH_EXPORT RomflashLib
{
public:
    static constexpr unsigned long long kDefaultCheckTimeoutMs = 100;
    static constexpr unsigned long long kDefaultEraseFlashTimeoutMs = 100;
    static constexpr unsigned long long kDefaultLoadDataTimeoutMs = 100;
    static constexpr unsigned long long kDefaultAppHeadTimeoutMs = 50;
    static constexpr unsigned long long kDefaultGoToAppTimeoutMs = 50;
    // The loader is called with Enter at this interval until it answers or the enter step's
    // limits (romflashlimits.h) run out; it cannot be set.
    static constexpr unsigned long long kEnterReplyTimeoutMs = 20;

    RomflashLib();
    // Stops a run in progress and waits for it to end.
    ~RomflashLib();
    RomflashLib(const RomflashLib &) = delete;
    RomflashLib &operator=(const RomflashLib &) = delete;

    static RomflashLib *createClass();
    // Stops a run in progress and waits for it to end, then destroys `lib`; nothing for null.
    static void destroyClass(RomflashLib *lib);

    // Prepares the next run for `receiver`. A stopped run that is still finishing is waited for;
    // while a run goes on unstopped nothing changes and the result is false.
    bool init(QObject *receiver);
    // Starts a run on COM port `portNumber` (on Windows "\\.\COMn", for every n) and returns at
    // once. A stopped run that is still finishing is waited for first; while a run goes on
    // unstopped no second one starts and the result is false.
    bool start(int portNumber, QString firmwareFile);
    // The same with a port named as the program's port list names it: a tty name or a device
    // path on Linux. The events carry port number 0.
    bool start(const QString &portName, const QString &firmwareFile);
    // Asks the run to end; it closes its port and posts status 1 within a few milliseconds, even
    // in the middle of a long reply wait. Returns at once. A run also ends by itself when a
    // step's limits or the run's deadline (romflashlimits.h) are reached or the line fails.
    void stop();

    // Reply timeouts in milliseconds, from the next command of that kind on. Only the low 32
    // bits count, and no wait outlasts its step's time limit (romflashlimits.h).
    void setCheckTimeout(unsigned long long timeoutMs);
    void setEraseFlashTimeout(unsigned long long timeoutMs);
    void setLoadDataTimeout(unsigned long long timeoutMs);
    void setAppHeadTimeout(unsigned long long timeoutMs);
    void setGoToAppTimeout(unsigned long long timeoutMs);

    // The loader's wire protocol. The last two use the run's port and belong to the worker only.
    static unsigned short calculateCrc16(const unsigned char *data, unsigned int len);
    static bool recvDataProc(int len, const unsigned char *src, unsigned char *dst);
    // Sends one command frame with the `len` data bytes at `data`; nothing when the port is not
    // open. Always true.
    bool threadFlashLoaderSendData(const unsigned char *data, unsigned char len);
    // Waits up to `timeout` milliseconds (its low 32 bits) for one 11-byte reply and returns
    // its status, with the reply value in `*value`; 23 when only a damaged reply came, 26 when
    // none came, the line failed or the port is not open, leaving `*value` as it was. Bytes
    // before a reply that form none are skipped.
    unsigned char threadFlashLoaderGetStatus(unsigned long long timeout, unsigned int *value);

    // The run, on the worker: true when it ended because a stop was requested.
    static bool threadFlashLoaderProc(RomflashLib *lib);
    // Closes the run's port and file, posts status 1 and returns `result`.
    bool threadFlashLoaderExit(bool result);

private:
    enum class RunState {
        Idle,
        Running,
        Finishing,  // past its last reply wait, about to post status 1
    };

    bool launch(const QString &portName, int portNumber, const QString &firmwareFile);
    // Waits for a run that has been asked to stop or is finishing; false, without waiting, for
    // one that goes on.
    bool waitForIdle(std::unique_lock<std::mutex> &lock);
    void markIdle();
    void post(const UpgradeInfo &fields);

    QObject *receiver = nullptr;
    int portNumber = 0;
    QString firmwareFile;
    std::atomic<bool> stopRequested{false};
    // The fields as the last run left them, for the next run to start from.
    UpgradeInfo info;
    std::atomic<unsigned long long> checkTimeout{kDefaultCheckTimeoutMs};
    std::atomic<unsigned long long> eraseFlashTimeout{kDefaultEraseFlashTimeoutMs};
    std::atomic<unsigned long long> loadDataTimeout{kDefaultLoadDataTimeoutMs};
    std::atomic<unsigned long long> appHeadTimeout{kDefaultAppHeadTimeoutMs};
    std::atomic<unsigned long long> goToAppTimeout{kDefaultGoToAppTimeoutMs};

    QString portName;
    // The run going on, which owns its port and its file; null again before its status 1.
    std::atomic<romflash::LoaderRun *> activeRun{nullptr};
    std::mutex runMutex;
    std::condition_variable runEnded;
    RunState runState = RunState::Idle;
};
