/*
 * Merges two sources of change events into one signal, delayed to the event loop's next turn.
 */
#include "portwatch.h"

#include "devicepathwatch.h"
#include "systemportevents.h"

#include <QTimer>

PortWatch::PortWatch(const QStringList &paths, SystemPorts system, QObject *parent)
    : QObject(parent)
    , pathWatch(new DevicePathWatch(paths, this))
{
    connect(pathWatch, &DevicePathWatch::changed, this, &PortWatch::noteChange);
    if (system == SystemPorts::Watched) {
        systemEvents = new SystemPortEvents(this);
        connect(systemEvents, &SystemPortEvents::changed, this, &PortWatch::noteChange);
    }
}

void PortWatch::noteChange()
{
    if (changePending)
        return;
    changePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so that a change noted while a slot runs schedules another
        // look instead of being lost.
        changePending = false;
        emit changed();
    });
}
