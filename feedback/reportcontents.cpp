/*
 * Gathers a whole report in memory as a list of named entries. collect puts the generated texts
 * first, then reads the settings, backups and logs through addFile, which passes over a file it
 * cannot open, so a missing one does not stop the report. Sources supplies the folders and the
 * port list; standard() fills in the running program's and needs the application object, with its
 * names set, beforehand.
 */
#include "reportcontents.h"

#include "lumk4rversion.h"
#include "portnaming.h"
#include "rotatinglogfile.h"
#include "supportlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace ReportContents {

namespace {

const char kSettingsFile[] = "sys.ini";

void addFile(QList<Entry> &entries, const QString &name, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The file's own modification time is kept, so the archive shows when it last changed rather
    // than when it was collected.
    entries.append({name, file.readAll(), QFileInfo(path).lastModified()});
}

// Four hex digits padded with zeros, so 0x403 reads "0403". An id the port does not report reads
// "----", which cannot be confused with id 0.
QString hexId(bool has, quint16 id)
{
    return has ? QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')) : QStringLiteral("----");
}

} // namespace

Sources Sources::standard()
{
    Sources sources;
    sources.programFolder = QCoreApplication::applicationDirPath();
    sources.configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    sources.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return sources;
}

QByteArray versionsText()
{
    QString text;
    text += QStringLiteral("LUM K-4R %1\n").arg(QLatin1String(LUMK4R_VERSION));
    // qVersion() is the library loaded now and QT_VERSION_STR the one compiled against; with a
    // shared Qt they can differ.
    text += QStringLiteral("Qt %1 (built with %2)\n").arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR));
    text += QStringLiteral("System: %1\n").arg(QSysInfo::prettyProductName());
    text += QStringLiteral("Kernel: %1 %2\n").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion());
    text += QStringLiteral("CPU: %1 (built for %2)\n").arg(QSysInfo::currentCpuArchitecture(), QSysInfo::buildAbi());
    text += QStringLiteral("Report made: %1\n").arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    return text.toUtf8();
}

QByteArray portsText(const Sources &sources)
{
    QString text;
    // Calling an empty std::function would throw, so an unset port source counts as no ports.
    const QList<QSerialPortInfo> ports = sources.systemPorts ? sources.systemPorts() : QList<QSerialPortInfo>();
    for (const QSerialPortInfo &port : ports) {
        // All seven values go into one arg call, so a percent sign in a port's description is not
        // taken for a placeholder.
        text += QStringLiteral("%1\t%2\t%3\tVID:PID %4:%5\tserial %6\t%7\n")
                    .arg(port.portName(), port.description(), port.manufacturer(),
                         hexId(port.hasVendorIdentifier(), port.vendorIdentifier()),
                         hexId(port.hasProductIdentifier(), port.productIdentifier()),
                         port.serialNumber(), port.systemLocation());
    }
#ifndef Q_OS_WIN
    // The paths the program lists as well, a simulator's or a bridge's.
    const QString extra = qEnvironmentVariable(PortNaming::kExtraPortsVariable);
    // Empty parts are skipped: "/tmp/a::/tmp/b" gives two paths, and an unset variable gives none.
    for (const QString &path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        text += QStringLiteral("%1\tfrom %2\t%3\n")
                    .arg(path, QLatin1String(PortNaming::kExtraPortsVariable),
                         QFileInfo::exists(path) ? QStringLiteral("present") : QStringLiteral("missing"));
#endif
    if (text.isEmpty())
        text = QStringLiteral("no serial ports\n");
    return text.toUtf8();
}

QList<Entry> collect(const QString &description, const Sources &sources)
{
    // Taken once, so the three generated entries carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    QList<Entry> entries;
    entries.append({QStringLiteral("description.txt"), description.toUtf8(), now});
    entries.append({QStringLiteral("versions.txt"), versionsText(), now});
    entries.append({QStringLiteral("ports.txt"), portsText(sources), now});

    addFile(entries, QLatin1String(kSettingsFile), QDir(sources.programFolder).filePath(QLatin1String(kSettingsFile)));
    // QDir takes an empty name for the current directory, which could bring in an unrelated
    // sys.ini. The user-config/ prefix keeps this entry apart from the program folder's when both
    // exist.
    if (!sources.configFolder.isEmpty())
        addFile(entries, QStringLiteral("user-config/") + QLatin1String(kSettingsFile),
                QDir(sources.configFolder).filePath(QLatin1String(kSettingsFile)));

    const QDir backups(QDir(sources.dataFolder).filePath(QStringLiteral("backups")));
    // QDir::Time sorts the newest first, so the first kNewestBackups are the latest. With three
    // backups mid gives three, and a missing folder gives none.
    const QFileInfoList newest = backups.entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo &backup : newest.mid(0, kNewestBackups))
        addFile(entries, QStringLiteral("backups/") + backup.fileName(), backup.filePath());

    const QString logFolder = QDir(sources.dataFolder).filePath(QStringLiteral("logs"));
    // Entries take only the log's file name, which keeps this machine's folders out of the
    // archive.
    for (const QString &log : RotatingLogFile::existingFiles(SupportLog::filePath(logFolder)))
        addFile(entries, QStringLiteral("logs/") + QFileInfo(log).fileName(), log);
    return entries;
}

} // namespace ReportContents
