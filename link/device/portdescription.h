#pragma once

// What the system says about each port of the link's port list, for a user who has to pick one:
// a USB adapter's description, maker, serial number and USB ids, or, for a device path the
// environment adds, where the path leads.

#include <QList>
#include <QString>
#include <QStringList>

struct PortDescription {
    QString name;          // as the port list names it
    QString location;      // the device the name opens
    QString devicePath;    // the device node the name leads to, its links followed
    QString description;   // the adapter's own, or what kind of device the path is
    QString manufacturer;
    QString serialNumber;
    bool usb = false;      // a USB adapter, with the ids below
    quint16 vendorId = 0;
    quint16 productId = 0;
    bool fromEnvironment = false;  // a device path of LUMK4R_PORTS, not one the system lists

    // What the system calls the port's adapter, if it says: the description, else the maker;
    // empty for a device path.
    QString adapterName() const;
};

// One description per name, in the order given.
QList<PortDescription> describePorts(const QStringList &names);

// The ports a run on "all ports" takes: the USB adapters and the device paths, never a built-in
// port, which a user names when he means it.
QStringList adaptersAndPaths(const QList<PortDescription> &ports);
