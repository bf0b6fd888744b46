#pragma once

// Ctrl+C and SIGTERM while lumk4r-cli works: the signal only sets a flag, and a timer of the
// event loop turns it into interrupted(), so that the runs are stopped from the thread that
// started them and their endings are still waited for. Watches may nest: a command's steps
// each have their own, and all of them see the one signal.

#include <QObject>
#include <QTimer>

class InterruptWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 20;

    explicit InterruptWatch(QObject *parent = nullptr);
    ~InterruptWatch() override;

    bool wasInterrupted() const { return seen; }

signals:
    // Once, at the first signal.
    void interrupted();

private:
    void poll();

    QTimer timer;
    bool seen = false;
};
