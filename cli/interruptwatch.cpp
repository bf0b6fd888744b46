#include "interruptwatch.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> signalled{false};
// Watches alive: a command's own and those of the steps it runs. The first installs the
// handlers and starts afresh; the last gives the signals back.
int watches = 0;

extern "C" void noteSignal(int)
{
    signalled = true;
}

} // namespace

InterruptWatch::InterruptWatch(QObject *parent)
    : QObject(parent)
{
    if (watches++ == 0) {
        signalled = false;
        std::signal(SIGINT, noteSignal);
        std::signal(SIGTERM, noteSignal);
    }
    // A step started after the signal is interrupted from its start.
    seen = signalled;
    timer.setInterval(kPollIntervalMs);
    connect(&timer, &QTimer::timeout, this, &InterruptWatch::poll);
    timer.start();
}

InterruptWatch::~InterruptWatch()
{
    if (--watches == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
}

void InterruptWatch::poll()
{
    if (seen || !signalled)
        return;
    seen = true;
    timer.stop();
    emit interrupted();
}
