#pragma once

// What the system says about each port of the link's port list, for a user who has to pick one
// without the program's window: a USB adapter's description, maker and serial number, or, for a
// device path the environment adds, where the path leads.

#include <QList>
#include <QString>
#include <QStringList>

struct PortDescription {
    QString name;          // as the port list names it
    QString location;      // the device the name opens
    QString description;   // the adapter's own, or what kind of device the path is
    QString manufacturer;
    QString serialNumber;
    bool fromEnvironment = false;  // a device path of LUMK4R_PORTS, not one the system lists
};

// One description per name, in the order given.
QList<PortDescription> describePorts(const QStringList &names);
