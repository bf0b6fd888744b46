#pragma once

// What a support report holds, file by file: the user's description, the program's, Qt's and
// the system's versions, the serial ports the system sees now, "sys.ini", the newest parameter
// backups and the support log. Everything is read here; nothing leaves the machine.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSerialPortInfo>
#include <QString>

#include <functional>

namespace ReportContents {

inline constexpr int kNewestBackups = 5;

struct Entry {
    QString name;  // the path inside the archive
    QByteArray data;
    QDateTime modified;
};

// Where the report's files are read from.
struct Sources {
    QString programFolder;  // "sys.ini" beside the program
    QString configFolder;   // "sys.ini" of a system-wide install, in the user's configuration folder
    QString dataFolder;     // the user's data folder: backups/ and the support log's logs/
    // The serial ports the system knows; a test lists none of the machine's.
    std::function<QList<QSerialPortInfo>()> systemPorts = &QSerialPortInfo::availablePorts;

    // This program's folders, which the organisation and application names decide.
    static Sources standard();
};

QByteArray versionsText();
QByteArray portsText(const Sources &sources);

// Every entry of a report with this description, in the order the archive lists them.
QList<Entry> collect(const QString &description, const Sources &sources);

} // namespace ReportContents
