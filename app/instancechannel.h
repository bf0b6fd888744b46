#pragma once

// The line between two starts of the program: the copy that runs listens on a local socket named
// after its single-instance lock, and a second start asks it through that socket to bring its
// window to the front before the second start shows its notice and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    // How long a second start waits for its request to leave.
    static constexpr int kAskTimeoutMs = 1000;

    // Listens on the channel of this lock, which the caller holds: a socket left there by a copy
    // that was killed is taken over.
    explicit InstanceChannel(const QString &lockFilePath, QObject *parent = nullptr);

    bool isListening() const { return server.isListening(); }

    // Asks the copy that holds this lock to bring its window to the front; false when no copy
    // listens, or the request did not leave within kAskTimeoutMs.
    static bool askToRaise(const QString &lockFilePath);
    // The local socket's name for this lock: a path beside it, or a pipe's name on Windows.
    static QString serverNameFor(const QString &lockFilePath);

signals:
    void raiseRequested();

private:
    void takeConnection();
    void readRequest(QLocalSocket *socket);

    QLocalServer server;
};
