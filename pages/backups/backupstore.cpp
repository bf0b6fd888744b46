/*
 * Keeps parameter backups as files whose names hold all that the list needs: time, sequence and
 * firmware version. A write finds a free name, saves the values, reads them back and compares, and
 * only then prunes the oldest files. Listing parses the names again without opening the files, so
 * fileName, kTimeFormat and namePattern must change together.
 */
#include "backupstore.h"

#include "firmwareversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr char kSubfolder[] = "/backups";
constexpr char kTimeFormat[] = "yyyy-MM-dd_HH-mm-ss";
// A second of backups is far more than any user makes; past it the name is taken as used up.
constexpr int kMostPerSecond = 1000;

// Captures the time, the optional sequence and the version:
// "lumk4r-2026-12-31_12-40-05_1-firmware-1.20.conf" gives "2026-12-31_12-40-05", "1" and "1.20".
const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^lumk4r-(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:_(\\d+))?-firmware-([\\d.]+)\\.conf$"));
    return pattern;
}

bool newerFirst(const BackupStore::Entry &a, const BackupStore::Entry &b)
{
    if (a.taken != b.taken)
        return a.taken > b.taken;
    // Names resolve time only to the second, so the sequence decides which of two backups from the
    // same second is newer.
    return a.sequence > b.sequence;
}

} // namespace

QString BackupStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1String(kSubfolder);
}

BackupStore::BackupStore(const QString &folder)
    : folderPath(folder)
{
}

QString BackupStore::fileName(const QDateTime &taken, int sequence, quint8 firmwareVersion)
{
    QString name = QStringLiteral("lumk4r-") + taken.toString(QLatin1String(kTimeFormat));
    if (sequence > 0)
        name += QLatin1Char('_') + QString::number(sequence);
    return name + QStringLiteral("-firmware-") + FirmwareVersion::text(firmwareVersion) + QStringLiteral(".conf");
}

BackupStore::Written BackupStore::write(const ParameterFile::Values &values, quint8 firmwareVersion,
                                        const QDateTime &taken)
{
    Written written;
    QDir dir(folderPath);
    if (!dir.mkpath(QStringLiteral("."))) {
        written.error = QCoreApplication::translate("BackupStore", "the folder %1 cannot be made")
                            .arg(QDir::toNativeSeparators(folderPath));
        return written;
    }
    // The settings class adds to a file that is there; a backup always starts a file of its own.
    const QDateTime second = taken.addMSecs(-taken.time().msec());
    QString path;
    // Sequence 0 adds no suffix, so the first backup of a second has a plain name and the next one
    // with the same firmware gets "_1". The loop stops at the first name not in use.
    for (int sequence = 0; sequence < kMostPerSecond && path.isEmpty(); ++sequence) {
        const QString candidate = dir.filePath(fileName(second, sequence, firmwareVersion));
        if (!QFileInfo::exists(candidate))
            path = candidate;
    }
    if (path.isEmpty()) {
        written.error = QCoreApplication::translate("BackupStore", "no free name is left for this second");
        return written;
    }

    const ParameterFile::Problem problem = ParameterFile::write(path, values);
    ParameterFile::Values readBack{};
    // The order of the tests counts: the file is read only if writing reported no problem, and
    // compared only if reading did too.
    const bool whole = problem.isNone() && ParameterFile::read(path, readBack).isNone() && readBack == values;
    if (!whole) {
        written.error = !problem.reason.isEmpty()
                            ? problem.reason
                            : QCoreApplication::translate("BackupStore", "the file %1 could not be written whole")
                                  .arg(QDir::toNativeSeparators(path));
        // A damaged file left here would be listed as a backup and take up one of the kept places.
        QFile::remove(path);
        return written;
    }
    written.path = path;
    // Pruning comes after the check, so a failed write never costs an older backup.
    prune();
    return written;
}

QList<BackupStore::Entry> BackupStore::list() const
{
    QList<Entry> entries;
    const QDir dir(folderPath);
    for (const QString &name : dir.entryList({QStringLiteral("lumk4r-*.conf")}, QDir::Files)) {
        const QRegularExpressionMatch match = namePattern().match(name);
        // A name that passes the coarse wildcard but not the full pattern, or whose version text
        // does not parse, ends up without a version and is skipped.
        const std::optional<quint8> version =
            match.hasMatch() ? FirmwareVersion::fromText(match.capturedView(3)) : std::nullopt;
        if (!version)
            continue;
        Entry entry;
        entry.path = dir.filePath(name);
        entry.taken = QDateTime::fromString(match.captured(1), QLatin1String(kTimeFormat));
        // Without a suffix the capture is empty and toInt gives 0, the sequence fileName started
        // from.
        entry.sequence = match.captured(2).toInt();
        entry.firmwareVersion = *version;
        // The pattern checks only digits, so a month 13 gets this far and is dropped here.
        if (entry.taken.isValid())
            entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(), newerFirst);
    return entries;
}

void BackupStore::prune() const
{
    const QList<Entry> entries = list();
    // The list is newest first, so the entries from index 50 on are the oldest; with 50 or fewer
    // nothing is removed.
    for (qsizetype i = kKeptBackups; i < entries.size(); ++i)
        QFile::remove(entries[i].path);
}
