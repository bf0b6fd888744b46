#include "interruptwatch.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> signalled{false};

extern "C" void noteSignal(int)
{
    signalled = true;
}

} // namespace

InterruptWatch::InterruptWatch(QObject *parent)
    : QObject(parent)
{
    signalled = false;
    std::signal(SIGINT, noteSignal);
    std::signal(SIGTERM, noteSignal);
    timer.setInterval(kPollIntervalMs);
    connect(&timer, &QTimer::timeout, this, &InterruptWatch::poll);
    timer.start();
}

InterruptWatch::~InterruptWatch()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void InterruptWatch::poll()
{
    if (seen || !signalled)
        return;
    seen = true;
    timer.stop();
    emit interrupted();
}
