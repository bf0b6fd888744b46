#include "singleinstanceguard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard(const QString &programPath)
    : path(lockFilePathFor(programPath))
    , lock(path)
{
    // Only a lock whose owner is gone is stale, however long the owner has been running.
    lock.setStaleLockTime(0);
    held = lock.tryLock(0);
}

void SingleInstanceGuard::release()
{
    // Does nothing when the lock is not held.
    lock.unlock();
}

QString SingleInstanceGuard::lockFilePathFor(const QString &programPath)
{
#ifdef Q_OS_WIN
    // Windows has no runtime folder, and its paths ignore case.
    const QString folder = QDir::tempPath();
    const QString canonical = QFileInfo(programPath).canonicalFilePath().toLower();
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString canonical = QFileInfo(programPath).canonicalFilePath();
#endif
    const QByteArray key = (canonical.isEmpty() ? programPath : canonical).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return QDir(folder).filePath(QStringLiteral("lumk4r-%1.lock").arg(QString::fromLatin1(digest)));
}
