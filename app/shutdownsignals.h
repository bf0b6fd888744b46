#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, a service manager, Ctrl+C in the terminal that started
// the program) brought to the event loop, so that the window closes as its close button does
// and the settings are kept, instead of the process ending where it stands. The handler only
// writes the signal's number to a socket pair that the event loop watches. Elsewhere than on
// Unix it reports nothing.

#include <QObject>

class QSocketNotifier;

class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

signals:
    // At each of the signals, in the thread this object lives in; the name as the system gives it.
    void received(const QString &signalName);

private:
    void readSignal();

    QSocketNotifier *notifier = nullptr;
};
