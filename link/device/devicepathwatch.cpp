#include "devicepathwatch.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder a path is in, or the nearest of its folders that exists.
QString nearestExistingFolder(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    return folder;
}

} // namespace

DevicePathWatch::DevicePathWatch(const QStringList &paths, QObject *parent)
    : QObject(parent)
{
    for (const QString &path : paths)
        this->paths.append(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    present = presence();
    watchFolders();
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &DevicePathWatch::onFolderChanged);
}

std::vector<bool> DevicePathWatch::presence() const
{
    std::vector<bool> now;
    for (const QString &path : paths)
        now.push_back(QFileInfo::exists(path));
    return now;
}

void DevicePathWatch::watchFolders()
{
    QStringList folders;
    for (const QString &path : paths) {
        const QString folder = nearestExistingFolder(path);
        if (!folders.contains(folder))
            folders.append(folder);
    }
    const QStringList watched = watcher.directories();
    for (const QString &folder : watched) {
        if (!folders.contains(folder))
            watcher.removePath(folder);
    }
    for (const QString &folder : folders) {
        if (!watched.contains(folder))
            watcher.addPath(folder);
    }
}

void DevicePathWatch::onFolderChanged()
{
    // A folder on the way to a path may have been made or removed; and other files in the same
    // folders (a simulator's trace) come and go without changing the port list.
    watchFolders();
    const std::vector<bool> now = presence();
    if (now == present)
        return;
    present = now;
    emit changed();
}
