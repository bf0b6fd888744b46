/*
 * Walks a zip entry by entry with libarchive and gathers each path with its bytes in memory; when
 * the file cannot be opened, libarchive's own message goes to the caller.
 */
#include "reportreader.h"

#include <archive.h>
#include <archive_entry.h>

QList<QPair<QString, QByteArray>> readReport(const QString &path, QString *error)
{
    QList<QPair<QString, QByteArray>> files;
    archive *zip = archive_read_new();
    archive_read_support_format_zip(zip);
    if (archive_read_open_filename(zip, path.toLocal8Bit().constData(), 16384) != ARCHIVE_OK) {
        // The message text belongs to the archive object, so it is copied out before the object is
        // freed.
        if (error)
            *error = QString::fromLocal8Bit(archive_error_string(zip));
        archive_read_free(zip);
        return {};
    }
    archive_entry *entry = nullptr;
    while (archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
        QByteArray data;
        char buffer[8192];
        la_ssize_t got = 0;
        while ((got = archive_read_data(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, qsizetype(got));
        files.append({QString::fromUtf8(archive_entry_pathname_utf8(entry)), data});
    }
    archive_read_free(zip);
    return files;
}
