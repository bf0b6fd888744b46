#pragma once

// Tells when one of the given device paths appears or goes: the folders they are in are watched
// (the nearest existing one for a folder that is not there yet), so a simulator's link or a
// /dev/serial/by-id name is seen when it is made and when it is removed, without polling.

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

#include <vector>

class DevicePathWatch : public QObject
{
    Q_OBJECT

public:
    explicit DevicePathWatch(const QStringList &paths, QObject *parent = nullptr);

signals:
    // One of the paths appeared or went.
    void changed();

private:
    void onFolderChanged();
    void watchFolders();
    std::vector<bool> presence() const;

    QStringList paths;
    std::vector<bool> present;
    QFileSystemWatcher watcher;
};
