#pragma once

// A single-shot timer with microsecond resolution on the event loop, for pacing the line:
// QTimer counts whole milliseconds, which would hold the last byte of a frame back by up to 1 ms.

#include <QObject>
#include <QSocketNotifier>

namespace sim {

class PreciseTimer : public QObject
{
    Q_OBJECT
public:
    explicit PreciseTimer(QObject *parent = nullptr);
    ~PreciseTimer() override;

    void start(qint64 delayNs);
    void stop();

signals:
    void timeout();

private:
    void fire();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace sim
