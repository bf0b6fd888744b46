#pragma once

// A log file that never grows past a size: when a line would take it over the cap, the file
// becomes NAME.1 (NAME.1 becomes NAME.2, and so on) and a new one begins; the oldest beyond the
// kept number is removed. Every line is flushed at once, so a crash loses nothing written.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

class RotatingLogFile
{
public:
    static constexpr qint64 kDefaultCapBytes = 1024 * 1024;
    static constexpr int kDefaultKeptOldFiles = 3;

    RotatingLogFile(const QString &path, qint64 capBytes = kDefaultCapBytes,
                    int keptOldFiles = kDefaultKeptOldFiles);

    // Appends one line (the newline is added); false when it could not be written.
    bool append(const QByteArray &line);
    QString path() const { return file.fileName(); }

    // The files of a log at this path, newest first: NAME, NAME.1, NAME.2, ... as they exist.
    static QStringList existingFiles(const QString &path);

private:
    void rotate();
    bool openForAppend();

    QFile file;
    qint64 capBytes;
    int keptOldFiles;
};
