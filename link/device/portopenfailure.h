#pragma once

// What the user is told when the port they picked cannot be opened: which port, the system's
// reason and, where access was refused on Linux, the group to join.

#include <QSerialPort>
#include <QString>

// The message, translated: the port as the list names it, the system's reason, and the group
// that owns the device when joining it would help (empty otherwise).
QString describePortOpenFailure(const QString &portName, const QString &reason,
                                const QString &groupToJoin);

// The group that owns the device when the refusal is about access rights that the group would
// grant; empty when the reason is another, or on Windows.
QString groupToJoinFor(const QString &devicePath, QSerialPort::SerialPortError error);
