#include "portopenfailure.h"

#include <QCoreApplication>
#include <QFileInfo>

QString describePortOpenFailure(const QString &portName, const QString &reason,
                                const QString &groupToJoin)
{
    QString message = QCoreApplication::translate("Commrt", "Cannot open %1: %2.").arg(portName, reason);
    if (!groupToJoin.isEmpty()) {
        message += QLatin1Char(' ')
                   + QCoreApplication::translate(
                         "Commrt", "The port belongs to the group \"%1\": join it with "
                                   "\"sudo usermod -aG %1 $USER\", then log out and in again.")
                         .arg(groupToJoin);
    }
    return message;
}

QString groupToJoinFor(const QString &devicePath, QSerialPort::SerialPortError error)
{
#ifdef Q_OS_WIN
    Q_UNUSED(devicePath);
    Q_UNUSED(error);
    return {};
#else
    if (error != QSerialPort::PermissionError)
        return {};
    // A port that is merely busy is readable and writable; only a refused right needs the group.
    const QFileInfo device(devicePath);
    if (!device.exists() || (device.isReadable() && device.isWritable()))
        return {};
    return device.group();
#endif
}
