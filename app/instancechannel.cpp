/*
 * Carries a one-line request between two processes over a local socket. The constructor listens
 * under a name derived from the lock file's path; askToRaise derives the same name, connects,
 * writes the line and leaves. On the listening side a connection is closed once its line is read,
 * and raiseRequested is emitted if the line matches.
 */
#include "instancechannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace {

// The newline is needed: readRequest acts only on a whole line.
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

InstanceChannel::InstanceChannel(const QString &lockFilePath, QObject *parent)
    : QObject(parent)
{
    const QString name = serverNameFor(lockFilePath);
    // Only the holder of the lock gets here, so a socket of that name is a dead copy's.
    QLocalServer::removeServer(name);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
    (void)server.listen(name);
}

QString InstanceChannel::serverNameFor(const QString &lockFilePath)
{
    const QFileInfo lock(lockFilePath);
#ifdef Q_OS_WIN
    return lock.completeBaseName();
#else
    // A lock at /run/app.lock gives /run/app.socket.
    return lock.absoluteDir().filePath(lock.completeBaseName() + QLatin1String(".socket"));
#endif
}

bool InstanceChannel::askToRaise(const QString &lockFilePath)
{
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(lockFilePath));
    // Each of the two waits has its own limit, so both together block for about 2000 ms at most.
    if (!socket.waitForConnected(kAskTimeoutMs))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(kAskTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

void InstanceChannel::takeConnection()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The second start may have written and gone before the connection was taken.
        readRequest(socket);
    }
}

void InstanceChannel::readRequest(QLocalSocket *socket)
{
    // A partial line stays buffered until a later readyRead completes it.
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == kRaiseRequest)
        emit raiseRequested();
    socket->disconnectFromServer();
}
