#include "precisetimer.h"

#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sim {

namespace {

constexpr qint64 kNsPerSecond = 1'000'000'000;
constexpr qint64 kShortestDelayNs = 1'000;  // 0 would disarm a timerfd

itimerspec oneShotAfter(qint64 delayNs)
{
    itimerspec timing{};
    timing.it_value.tv_sec = static_cast<time_t>(delayNs / kNsPerSecond);
    timing.it_value.tv_nsec = static_cast<long>(delayNs % kNsPerSecond);
    return timing;
}

}  // namespace

PreciseTimer::PreciseTimer(QObject *parent) : QObject(parent)
{
    // The kernel lets an ordinary process's timers fire up to 50 us late by default; a line
    // paced to the byte wants them on time.
    prctl(PR_SET_TIMERSLACK, 1UL);
    m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        qFatal("gimbal-sim: no timerfd: %s", strerror(errno));
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PreciseTimer::fire);
}

PreciseTimer::~PreciseTimer()
{
    delete m_notifier;
    ::close(m_fd);
}

void PreciseTimer::start(qint64 delayNs)
{
    const itimerspec timing = oneShotAfter(std::max(delayNs, kShortestDelayNs));
    timerfd_settime(m_fd, 0, &timing, nullptr);
}

void PreciseTimer::stop()
{
    const itimerspec disarmed{};
    timerfd_settime(m_fd, 0, &disarmed, nullptr);
}

void PreciseTimer::fire()
{
    quint64 expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return;  // disarmed or rearmed since it became readable
    emit timeout();
}

}  // namespace sim
