#pragma once

// The course of one firmware upgrade on the worker thread: opens the line and the image file,
// leads the boot loader through Enter, Check, EraseFlash, LoadData block by block, AppHead and
// GoToApp, and reports a status at every milestone. A command is sent again while no usable reply
// comes, within its step's limits and the run's deadline (romflashlimits.h); a stop request, a
// failed line or a reached limit ends the run. The run owns its port and its file and knows
// nothing of whoever started it: it reads what it is given and reports to the sink it is given.

#include "loaderport.h"
#include "romflashlimits.h"
#include "upgradeevent.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>

#include <atomic>
#include <functional>
#include <initializer_list>

namespace romflash {

// The reply timeouts in milliseconds, of which only the low 32 bits count. The caller's thread
// may change them during a run; each command reads its own when it goes out.
struct ReplyTimeouts {
    const std::atomic<unsigned long long> &checkMs;
    const std::atomic<unsigned long long> &eraseFlashMs;
    const std::atomic<unsigned long long> &loadDataMs;
    const std::atomic<unsigned long long> &appHeadMs;
    const std::atomic<unsigned long long> &goToAppMs;
};

// What a run is given. What its references name must outlive the run.
struct LoaderRunSetup {
    QString portName;
    qint32 portNumber = 0;  // what the events carry as the port number
    QString firmwareFile;
    // The fields as the last run left them: a field a status does not set keeps its value.
    UpgradeInfo info;
    ReplyTimeouts timeouts;
    // Set by the caller's thread to end the run.
    const std::atomic<bool> &stopRequested;
};

// Takes each milestone's fields, status included, on the run's worker.
using UpgradeSink = std::function<void(const UpgradeInfo &)>;

class LoaderRun
{
public:
    // Creates the run's port, so a run is made on the worker it runs on.
    LoaderRun(LoaderRunSetup setup, UpgradeSink sink);
    LoaderRun(const LoaderRun &) = delete;
    LoaderRun &operator=(const LoaderRun &) = delete;

    // Runs until the gimbal starts its new firmware, a step fails or a stop is requested; true
    // for a stop. Status 1 is left to the caller.
    bool execute();
    // The fields as the last milestone reported them.
    const UpgradeInfo &info() const { return m_info; }
    // The run's line, for a caller on the run's worker.
    LoaderPort &line() { return m_line; }
    // Closes the port and the file; the run ends with both closed in any case.
    void release();

private:
    enum class Outcome { NextStep, RunEnds, Stopped };
    // How a command's exchange with the loader ended.
    enum class Exchange { Answered, Unanswered, PortLost, Stopped };

    // A loader reply that makes a step fail, and the status the step fails with.
    struct FailingReply {
        unsigned char reply;
        qint32 status;
    };

    Outcome setUp();
    Outcome enter();
    Outcome check();
    Outcome erase();
    Outcome load();
    Outcome writeAppHead();
    Outcome startApp();

    // Sends `command` until the loader answers it with anything but a request to send it again
    // (its reply in m_reply and m_replyValue), within `limits` and the run's deadline. Each wait
    // lasts `timeoutMs` (its low 32 bits) at most. A LoadData acknowledgement that does not reach
    // past `blockOffset` asks for the block again. With `reportRepeats` the loader's reports of a
    // damaged command and damaged replies are posted as statuses 8 and 9.
    Exchange exchange(const QByteArray &command, unsigned long long timeoutMs, const StepLimits &limits,
                      quint32 blockOffset = 0, bool reportRepeats = false);
    // Sends `command`; false when the line is gone.
    bool send(const QByteArray &command);
    // The end of a step whose command went unanswered: `unansweredStatus` for a reached limit.
    Outcome notAnswered(Exchange exchange, qint32 unansweredStatus);
    // Posts the status that `reply` fails the step with: the one `failures` gives, or 2.
    Outcome fail(unsigned char reply, std::initializer_list<FailingReply> failures);
    // Reports the run's fields with `status`.
    void post(qint32 status);
    Outcome post(qint32 status, Outcome outcome);

    const LoaderRunSetup m_setup;
    const UpgradeSink m_report;
    UpgradeInfo m_info;
    LoaderPort m_line;
    QFile m_file;
    QByteArray m_headerWord;
    quint32 m_imageSize = 0;
    unsigned char m_reply = 0;
    unsigned int m_replyValue = 0;
    QDeadlineTimer m_runDeadline{QDeadlineTimer::Forever};
    // Bit 1 << n for each command n sent so far, and whether every wait so far got its reply:
    // together they tell a late reply from an answer.
    quint32 m_commandsSent = 0;
    bool m_inStep = true;
};

}  // namespace romflash
