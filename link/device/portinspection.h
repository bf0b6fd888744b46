#pragma once

// Finds out why a port did not open, for describePortOpenFailure(): whether the user's rights
// or another program kept it, the device's group and the user's groups, and the program that
// holds it (from its lock file, or one of the user's that has the device open).

#include "portopenfailure.h"

#include <QSerialPort>

// portName as the port list names it, devicePath as it was opened, error and reason as the
// port reported them.
PortOpenFailure inspectPortOpenFailure(const QString &portName, const QString &devicePath,
                                       QSerialPort::SerialPortError error, const QString &reason);
