#include "fuzzfiles.h"

#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace FuzzFiles {

namespace {

// In memory where the system offers it: the settings class flushes every file it writes to the
// disk, which would slow each input down.
QString rootTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString folder = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("lumk4r-fuzz-XXXXXX"));
}

} // namespace

QString pathOf(const QString &name)
{
    static QTemporaryDir root(rootTemplate());
    FUZZ_CHECK(root.isValid());
    const QString path = root.filePath(name);
    FUZZ_CHECK(QDir().mkpath(QFileInfo(path).path()));
    return path;
}

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
}

void removeSettingsFile(const QString &path)
{
    FUZZ_CHECK(!QFileInfo::exists(path) || QFile::remove(path));
    // Reading the missing file leaves the settings class with nothing of it, which it then drops.
    const QSettings gone(path, QSettings::IniFormat);
    FUZZ_CHECK(gone.allKeys().isEmpty());
}

} // namespace FuzzFiles
