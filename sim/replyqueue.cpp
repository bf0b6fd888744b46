/*
 * Holds replies in m_held in due order, with one timer armed for the front entry; releaseDue()
 * sends what is due and arms it again.
 */
#include "replyqueue.h"

#include <algorithm>

namespace sim {

ReplyQueue::ReplyQueue(const QElapsedTimer &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplyQueue::releaseDue);
}

void ReplyQueue::schedule(int delayMs, std::function<void()> send)
{
    if (delayMs <= 0 && m_held.empty()) {
        send();
        return;
    }
    qint64 dueMs = m_clock.elapsed() + std::max(0, delayMs);
    // A reply waits for the one before it: with the last due at 500 ms, one made at 420 with a
    // delay of 10 is due at 500, not 430.
    if (!m_held.empty())
        dueMs = std::max(dueMs, m_held.back().dueMs);
    m_held.push_back({dueMs, std::move(send)});
    armTimer();
}

void ReplyQueue::clear()
{
    m_held.clear();
    m_timer.stop();
}

void ReplyQueue::releaseDue()
{
    while (!m_held.empty() && m_held.front().dueMs <= m_clock.elapsed()) {
        // Taken off the queue before it runs, so a callback that calls schedule() or clear() does
        // not disturb the entry being sent.
        const std::function<void()> send = std::move(m_held.front().send);
        m_held.pop_front();
        send();
    }
    armTimer();
}

void ReplyQueue::armTimer()
{
    if (m_held.empty()) {
        m_timer.stop();
        return;
    }
    m_timer.start(static_cast<int>(std::max<qint64>(0, m_held.front().dueMs - m_clock.elapsed())));
}

}  // namespace sim
