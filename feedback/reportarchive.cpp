/*
 * Streams the entries through libarchive's zip writer into a QSaveFile. libarchive hands its
 * output to writeToFile, and only the final commit gives the file its real name, so an early
 * return leaves an existing file there as it was. Failures of either side come back as text.
 */
#include "reportarchive.h"

#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace ReportArchive {

namespace {

la_ssize_t writeToFile(archive *, void *file, const void *buffer, size_t length)
{
    const qint64 written = static_cast<QSaveFile *>(file)->write(static_cast<const char *>(buffer), qint64(length));
    return written < 0 ? -1 : la_ssize_t(written);
}

struct ArchiveFree {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryFree {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};

// libarchive gives null when it recorded no message; the fallback keeps the result from being
// empty, which write's callers read as success.
QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("the archive could not be written");
}

} // namespace

QString write(const QString &path, const QList<ReportContents::Entry> &entries)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();

    // Declared after file so that it is freed first: freeing an archive not yet closed can still
    // call writeToFile.
    const std::unique_ptr<archive, ArchiveFree> zip(archive_write_new());
    if (archive_write_set_format_zip(zip.get()) != ARCHIVE_OK
        || archive_write_open(zip.get(), &file, nullptr, writeToFile, nullptr) != ARCHIVE_OK)
        return archiveError(zip.get());

    for (const ReportContents::Entry &item : entries) {
        const std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), item.name.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), item.data.size());
        archive_entry_set_mtime(entry.get(), item.modified.toSecsSinceEpoch(), 0);
        if (archive_write_header(zip.get(), entry.get()) != ARCHIVE_OK)
            return archiveError(zip.get());
        // An empty entry is complete with its header. Otherwise a count other than the full size,
        // negative errors included, is a failure.
        if (!item.data.isEmpty()
            && archive_write_data(zip.get(), item.data.constData(), size_t(item.data.size())) != item.data.size())
            return archiveError(zip.get());
    }
    // Closing writes the zip's central directory, so it must come before the commit.
    if (archive_write_close(zip.get()) != ARCHIVE_OK)
        return file.error() != QFileDevice::NoError ? file.errorString() : archiveError(zip.get());
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace ReportArchive
