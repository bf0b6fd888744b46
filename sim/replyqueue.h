#pragma once

// Replies held back by a reply delay. They leave in the order they were made, even when the
// delay changes while some wait, and a power cycle, an unplug or a closed port drops them, as it
// would drop what a real controller had not sent yet.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

namespace sim {

class ReplyQueue : public QObject
{
    Q_OBJECT
public:
    explicit ReplyQueue(const QElapsedTimer &clock, QObject *parent = nullptr);

    // Runs `send` `delayMs` from now, but never before a reply queued earlier; at once when
    // there is no delay and nothing waits.
    void schedule(int delayMs, std::function<void()> send);
    void clear();

private:
    void releaseDue();
    void armTimer();

    struct Held {
        qint64 dueMs;
        std::function<void()> send;
    };

    const QElapsedTimer &m_clock;
    QTimer m_timer;
    std::deque<Held> m_held;
};

}  // namespace sim
