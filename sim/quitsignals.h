#pragma once

// Turns SIGTERM and SIGINT into a clean quit of the event loop, so that the port's link is
// removed and the trace is complete when the simulator is stopped. The handler only writes a
// byte to a pipe; the event loop does the rest.

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace sim {

class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace sim
