#pragma once

// The course of one firmware upgrade on the worker thread: opens the line and the image file,
// leads the boot loader through Enter, Check, EraseFlash, LoadData block by block, AppHead and
// GoToApp, and posts a status at every milestone. A command is sent again while no usable reply
// comes, within its step's limits and the run's deadline (romflashlimits.h); a stop request, a
// failed line or a reached limit ends the run.

#include "romflashlimits.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <initializer_list>

class RomflashLib;

namespace romflash {

class LoaderRun
{
public:
    explicit LoaderRun(RomflashLib &lib) : m_lib(lib) {}

    // Runs until the gimbal starts its new firmware, a step fails or a stop is requested; true
    // for a stop. Status 1 is left to the caller.
    bool execute();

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

    void pulseControlLines();
    // Sends `command` until the loader answers it with anything but a request to send it again
    // (its reply in m_reply and m_replyValue), within `limits` and the run's deadline. Each wait
    // lasts `timeoutMs` (its low 32 bits) at most. A LoadData acknowledgement that does not reach
    // past `blockOffset` asks for the block again. With `reportRepeats` the loader's reports of a
    // damaged command and damaged replies are posted as statuses 8 and 9.
    Exchange exchange(const QByteArray &command, unsigned long long timeoutMs, const StepLimits &limits,
                      quint32 blockOffset = 0, bool reportRepeats = false);
    bool send(const QByteArray &command);
    // The end of a step whose command went unanswered: `unansweredStatus` for a reached limit.
    Outcome notAnswered(Exchange exchange, qint32 unansweredStatus);
    // Posts the status that `reply` fails the step with: the one `failures` gives, or 2.
    Outcome fail(unsigned char reply, std::initializer_list<FailingReply> failures);
    Outcome post(qint32 status, Outcome outcome);

    RomflashLib &m_lib;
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
