#pragma once

// The automatic backups of the gimbal's parameters: one parameter file per backup, in the export's
// format, in a folder of the user's data, named by the date and time it was taken and the
// firmware the gimbal ran. Only the newest kKeptBackups stay. No widgets: the pages say what
// went wrong.

#include "parameterfile.h"

#include <QDateTime>
#include <QList>
#include <QString>

class BackupStore
{
public:
    static constexpr int kKeptBackups = 50;

    // One backup in the folder.
    struct Entry {
        QString path;
        QDateTime taken;          // local time, to the second
        int sequence = 0;         // more than one backup in the same second: 1, 2, ...
        quint8 firmwareVersion = 0;  // ten times the version, as the gimbal reports it
    };

    // What a write gave: the backup's path, or why there is none.
    struct Written {
        QString path;
        QString error;  // the system's reason; empty when the backup was written
        bool ok() const { return error.isEmpty(); }
    };

    // The user's data folder for this program, followed by "/backups".
    static QString defaultFolder();
    explicit BackupStore(const QString &folder = defaultFolder());

    QString folder() const { return folderPath; }

    // Writes the values as a new backup, read back to be sure of it, then removes the oldest
    // backups beyond kKeptBackups. A backup that is not whole leaves no file.
    Written write(const ParameterFile::Values &values, quint8 firmwareVersion,
                  const QDateTime &taken = QDateTime::currentDateTime());

    // The backups in the folder, newest first. Files of other names are not backups and are
    // left alone.
    QList<Entry> list() const;

    // The name of a backup: "lumk4r-2026-12-31_12-40-05-firmware-1.20.conf", with "_2" after
    // the time for a second backup in the same second; the version as FirmwareVersion writes it.
    static QString fileName(const QDateTime &taken, int sequence, quint8 firmwareVersion);

private:
    void prune() const;

    QString folderPath;
};
