#pragma once

// What the user is told when the port they picked cannot be opened: which port, the system's
// reason and what to do about it. Access refused: the group to join, with the command, when the
// device's group is one meant for users, or that the device is kept for the administrator. Port
// busy: which program holds it, where that can be found, and how to free it. Pure: the facts
// are gathered by portinspection.h.

#include <QString>
#include <QStringList>

// A process that holds a port: from its lock file, or one that has the device open.
struct PortHolder {
    qint64 pid = 0;   // 0 when unknown
    QString program;  // empty when unknown

    bool isKnown() const { return pid > 0 || !program.isEmpty(); }
};

struct PortOpenFailure {
    enum Kind {
        Refused,  // the user's rights do not reach the device
        Busy,     // another program has it, or its lock file
        Other,    // absent, not a serial device, ...
    };
    QString portName;             // as the port list names it
    QString reason;               // the system's
    Kind kind = Other;
    QString deviceGroup;          // the group that owns the device node
    QStringList sessionGroups;    // the groups this program runs with
    QStringList accountGroups;    // the user's groups in the account database, for a later login
    PortHolder holder;
    bool modemManagerRunning = false;
};

// The program that desktops run to probe new serial adapters for modems.
inline constexpr char kModemManagerProgram[] = "ModemManager";

// Groups that distributions give serial devices for their users to join; any other group
// (root, tty, ...) keeps the device to the administrator.
bool groupMeantForUsers(const QString &group);

// The whole message, translated, in sentences: nothing of it is left for another place.
QString describePortOpenFailure(const PortOpenFailure &failure);
// The message for a name that is no port at all: none chosen, or one the system's rules refuse.
QString describeUnacceptablePortName(const QString &portName);

// The process a lock file names. Lock files hold the process number as text (as a serial
// port's own lock file does, with the program's name on the next line) or, in an old form, as
// four binary bytes.
PortHolder holderFromLockFile(const QByteArray &content);
