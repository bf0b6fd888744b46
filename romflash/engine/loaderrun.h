#pragma once

// The course of one firmware upgrade on the worker thread: opens the line and the image file,
// leads the boot loader through Enter, Check, EraseFlash, LoadData block by block, AppHead and
// GoToApp, and posts a status at every milestone. Every command is sent again, at once and
// without limit, while no usable reply comes; only a stop request or another reply ends that.

#include <QByteArray>

#include <initializer_list>
#include <optional>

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
    unsigned char exchange(const QByteArray &command, unsigned long long timeoutMs);
    // Sends `command` until a reply comes that is not a request to send it again; nothing when
    // a stop is requested first.
    std::optional<unsigned char> exchangeUntilAnswered(const QByteArray &command, unsigned long long timeoutMs);
    // Posts the status that `reply` fails the step with: the one `failures` gives, or 2.
    Outcome fail(unsigned char reply, std::initializer_list<FailingReply> failures);
    Outcome post(qint32 status, Outcome outcome);

    RomflashLib &m_lib;
    QByteArray m_headerWord;
    quint32 m_imageSize = 0;
    unsigned int m_replyValue = 0;
};

}  // namespace romflash
