#pragma once

// The control channel on standard input: one command per line, one answer per line on
// standard output. When standard input ends, the simulator keeps running.

#include <QObject>
#include <QSocketNotifier>

#include <functional>

namespace sim {

class ControlChannel : public QObject
{
    Q_OBJECT
public:
    explicit ControlChannel(std::function<QString(const QString &)> handler, QObject *parent = nullptr);

private:
    void readInput();

    std::function<QString(const QString &)> m_handler;
    QSocketNotifier m_notifier;
    QByteArray m_partial;
};

}  // namespace sim
