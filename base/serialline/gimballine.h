#pragma once

// The serial line to the gimbal's controller, set up alike for the link and for the boot
// loader: 115200 baud, 8 data bits, no parity, one stop bit, no flow control.

#include <QSerialPort>
#include <QString>

inline constexpr qint32 kGimbalLineBaudRate = 115200;

// Names the device and sets the line; the port stays closed.
inline void setUpGimbalLine(QSerialPort &port, const QString &deviceName)
{
    port.setPortName(deviceName);
    port.setBaudRate(kGimbalLineBaudRate);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
}
