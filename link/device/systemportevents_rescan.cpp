#include "systemportevents.h"

#include <QSerialPortInfo>
#include <QStringList>
#include <QTimer>

namespace {

QStringList systemPortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        names.append(port.portName());
    return names;
}

} // namespace

// The system has no events for its ports here: its list is asked for again on a timer, and a
// change is passed on.
struct SystemPortEvents::Source {
    QTimer timer;
    QStringList names;
};

SystemPortEvents::SystemPortEvents(QObject *parent)
    : QObject(parent)
    , source(std::make_unique<Source>())
{
    source->names = systemPortNames();
    source->timer.setInterval(kRescanIntervalMs);
    connect(&source->timer, &QTimer::timeout, this, [this] {
        QStringList now = systemPortNames();
        if (now == source->names)
            return;
        source->names = now;
        emit changed();
    });
    source->timer.start();
}

SystemPortEvents::~SystemPortEvents() = default;
