#pragma once

// A reference poll run beside the figure it is compared with: its own simulated gimbal paced at
// 115200 baud and a bare poll of it in a process of its own (bench_barepoll, in C, or
// bench_qtpoll, on Qt's event loop), measured over the same seconds as the program, so that
// both see the same machine at the same time.

#include "gimbalsim.h"

#include <QProcess>
#include <QString>

class ReferencePoll
{
public:
    enum class Kind { BareC, BareQt };
    struct Window {
        double cpuSeconds = -1;
        int replies = 0;
        long wakeups = 0;
    };

    explicit ReferencePoll(Kind kind);
    ~ReferencePoll();
    ReferencePoll(const ReferencePoll &) = delete;
    ReferencePoll &operator=(const ReferencePoll &) = delete;

    // Starts the simulator and the poll; it polls from here on, unmeasured.
    bool start();
    // The measured window begins now.
    void beginWindow();
    // The window ends now; the poll ends with it. A negative CPU figure when it failed.
    Window endWindow();
    QString errorString() const { return m_error; }
    static const char *name(Kind kind);

private:
    bool signalPoll(int signal);

    Kind m_kind;
    GimbalSim m_sim;
    QProcess m_poll;
    QString m_error;
};
