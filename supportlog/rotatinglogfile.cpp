/*
 * Appends lines to a file that is opened on first use and rotated before a line that would pass
 * the cap. rotate() leaves the file closed under its old name, so append() has to open it again
 * before writing.
 */
#include "rotatinglogfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString oldFile(const QString &path, int generation)
{
    return path + QLatin1Char('.') + QString::number(generation);
}

} // namespace

RotatingLogFile::RotatingLogFile(const QString &path, qint64 capBytes, int keptOldFiles)
    : file(path)
    , capBytes(capBytes)
    , keptOldFiles(keptOldFiles)
{
}

bool RotatingLogFile::openForAppend()
{
    if (file.isOpen())
        return true;
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    return file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

bool RotatingLogFile::append(const QByteArray &line)
{
    if (!openForAppend())
        return false;
    // One more byte for the newline: with a cap of 100, a file of 60 bytes still takes a line of
    // 39 but rotates for one of 40.
    const qint64 lineBytes = line.size() + 1;
    // A line longer than the cap still goes into a file of its own rather than being lost.
    if (file.size() > 0 && file.size() + lineBytes > capBytes) {
        rotate();
        if (!openForAppend())
            return false;
    }
    const bool written = file.write(line) == line.size() && file.putChar('\n');
    return file.flush() && written;
}

void RotatingLogFile::rotate()
{
    const QString path = file.fileName();
    file.close();
    // QFile::rename does not overwrite, so the oldest goes first and the rest move from the
    // highest number down: with three kept, .3 is removed, .2 becomes .3, then .1 becomes .2.
    QFile::remove(oldFile(path, keptOldFiles));
    for (int generation = keptOldFiles - 1; generation >= 1; --generation)
        QFile::rename(oldFile(path, generation), oldFile(path, generation + 1));
    if (keptOldFiles > 0)
        QFile::rename(path, oldFile(path, 1));
    else
        QFile::remove(path);
}

QStringList RotatingLogFile::existingFiles(const QString &path)
{
    QStringList files;
    if (QFileInfo::exists(path))
        files.append(path);
    for (int generation = 1; QFileInfo::exists(oldFile(path, generation)); ++generation)
        files.append(oldFile(path, generation));
    return files;
}
