/*
 * Builds the text shown when a port does not open, and reads the holder of a port from the content
 * of a lock file. describePortOpenFailure() starts with the port and the system's reason, then
 * adds advice chosen by the failure's kind. Within each kind the tests run from the most specific
 * case to the most general, so their order decides what the user reads. Nothing here asks the
 * system: the answer depends on the filled-in PortOpenFailure alone.
 */
#include "portopenfailure.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

const char *const kUserGroups[] = {"dialout", "uucp", "plugdev"};
// An old-style lock file: the process number as a native 32-bit integer and nothing else.
constexpr int kBinaryLockSize = 4;

QString refusedAdvice(const PortOpenFailure &f)
{
    const QString &group = f.deviceGroup;
    if (!groupMeantForUsers(group)) {
        if (group.isEmpty())
            return QCoreApplication::translate(
                "Commrt", "The device is reserved for the administrator: ask them to give you access to it "
                          "(for example with a udev rule), or pick another port.");
        return QCoreApplication::translate(
                   "Commrt", "The device belongs to the group \"%1\" and is reserved for the administrator: ask "
                             "them to give you access to it (for example with a udev rule), or pick another port.")
            .arg(group);
    }
    // Access was refused although the program already runs with this group, so joining it or
    // logging in again would not help. This has to be tested before the account's groups, which
    // normally include the same group and would lead to the wrong advice.
    if (f.sessionGroups.contains(group))
        return QCoreApplication::translate(
                   "Commrt", "The device belongs to the group \"%1\", which you are in, but it does not let the "
                             "group use it: ask the administrator to give you access to it, or pick another port.")
            .arg(group);
    if (f.accountGroups.contains(group))
        return QCoreApplication::translate(
                   "Commrt", "You joined the group \"%1\" after you logged in: log out and in again, then connect.")
            .arg(group);
    // arg() replaces both places of %1, so the command names the group too; $USER is left for the
    // user's shell to fill in.
    return QCoreApplication::translate(
               "Commrt", "The device belongs to the group \"%1\": join it with \"sudo usermod -aG %1 $USER\", then "
                         "log out and in again.")
        .arg(group);
}

QString holderName(const PortHolder &holder)
{
    // With neither a program nor a number this would read "process 0", so the result is only for a
    // holder that is known.
    if (holder.program.isEmpty())
        return QCoreApplication::translate("Commrt", "process %1").arg(holder.pid);
    if (holder.pid <= 0)
        return holder.program;
    return QCoreApplication::translate("Commrt", "%1 (process %2)").arg(holder.program).arg(holder.pid);
}

QString modemManagerAdvice()
{
    return QCoreApplication::translate(
        "Commrt", "ModemManager probes new serial adapters for a modem: wait a few seconds and connect again. "
                  "To keep it away from this adapter for good, give the adapter a udev rule with "
                  "ENV{ID_MM_DEVICE_IGNORE}=\"1\".");
}

QString busyAdvice(const PortOpenFailure &f)
{
    const QString holder = holderName(f.holder);
    // Comes before the general case because waiting, not closing a program, is the advice for
    // ModemManager.
    if (f.holder.program == QLatin1String(kModemManagerProgram))
        return QCoreApplication::translate("Commrt", "The port is in use by %1.").arg(holder) + QLatin1Char(' ')
               + modemManagerAdvice();
    if (f.holder.isKnown())
        return QCoreApplication::translate("Commrt", "The port is in use by %1: close that program, then connect "
                                                     "again.")
            .arg(holder);
    QString advice = QCoreApplication::translate(
        "Commrt", "The port is in use by another program: close it, then connect again.");
    // The holder is unknown here, so a running ModemManager is offered as a possible cause and not
    // named as the one holding the port.
    if (f.modemManagerRunning)
        advice += QLatin1Char(' ') + modemManagerAdvice();
    return advice;
}

} // namespace

bool groupMeantForUsers(const QString &group)
{
    // The comparison is exact and case-sensitive. An empty group matches none, which
    // refusedAdvice() relies on to reach its message without a group name.
    for (const char *name : kUserGroups) {
        if (group == QLatin1String(name))
            return true;
    }
    return false;
}

QString describePortOpenFailure(const PortOpenFailure &failure)
{
    // Giving both values to one arg() call keeps a "%2" inside a port name from being taken for a
    // place to fill.
    QString message =
        QCoreApplication::translate("Commrt", "Cannot open %1: %2.").arg(failure.portName, failure.reason);
    switch (failure.kind) {
    case PortOpenFailure::Refused:
        message += QLatin1Char(' ') + refusedAdvice(failure);
        break;
    case PortOpenFailure::Busy:
        message += QLatin1Char(' ') + busyAdvice(failure);
        break;
    case PortOpenFailure::Other:
        break;
    }
    return message;
}

QString describeUnacceptablePortName(const QString &portName)
{
    if (portName.isEmpty())
        return QCoreApplication::translate(
            "Commrt", "No port is chosen: plug in the gimbal's adapter, pick its port in the list, then connect.");
    return QCoreApplication::translate(
               "Commrt", "\"%1\" is not a serial port: pick the gimbal's port in the list, then connect.")
        .arg(portName);
}

PortHolder holderFromLockFile(const QByteArray &content)
{
    PortHolder holder;
    const QList<QByteArray> lines = content.split('\n');
    bool isNumber = false;
    // Text is tried first, so the four bytes "123\n" are process 123 and not a binary number.
    // value() gives an empty array for a line that is not there, so an empty file fails the
    // conversion and a missing second line leaves the program empty.
    const qint64 pid = lines.value(0).trimmed().toLongLong(&isNumber);
    if (isNumber && pid > 0) {
        holder.pid = pid;
        holder.program = QString::fromUtf8(lines.value(1).trimmed());
        return holder;
    }
    if (content.size() == kBinaryLockSize) {
        // The bytes of a QByteArray need not be aligned for an integer, hence the unaligned read.
        // Zero or a negative number leaves the holder unknown.
        const qint32 binary = qFromUnaligned<qint32>(content.constData());
        if (binary > 0)
            holder.pid = binary;
    }
    return holder;
}
