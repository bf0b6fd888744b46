#pragma once

// Tells the port list when to look again: when the system's serial adapters change, or one of
// the device paths it lists (LUMK4R_PORTS, or a test's own) appears or goes. Several events in
// one turn of the event loop (a plug brings a device and its links) ask for one look.

#include <QObject>
#include <QStringList>

class DevicePathWatch;
class SystemPortEvents;

class PortWatch : public QObject
{
    Q_OBJECT

public:
    enum class SystemPorts { Watched, Ignored };

    explicit PortWatch(const QStringList &paths, SystemPorts system = SystemPorts::Watched,
                       QObject *parent = nullptr);

signals:
    void changed();

private:
    void noteChange();

    DevicePathWatch *pathWatch;
    SystemPortEvents *systemEvents = nullptr;
    bool changePending = false;
};
