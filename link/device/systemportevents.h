#pragma once

// Tells when the system's serial ports may have changed: an adapter plugged in or pulled out.
// On Linux from udev's events for the tty subsystem, without polling; elsewhere by asking the
// system for its ports every kRescanIntervalMs.

#include <QObject>

#include <memory>

class SystemPortEvents : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRescanIntervalMs = 2000;

    explicit SystemPortEvents(QObject *parent = nullptr);
    ~SystemPortEvents() override;

signals:
    void changed();

private:
    struct Source;
    std::unique_ptr<Source> source;
};
