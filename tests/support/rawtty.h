#pragma once

// A test's own end of a serial line: a tty opened in raw mode, read and written with plain
// system calls, so that tests see exactly the bytes on the line. Or a pseudo-terminal of the
// test's own: a line with nothing behind it but the test, which the program opens at its peer.

#include <QByteArray>
#include <QString>

class RawTty
{
public:
    RawTty() = default;
    ~RawTty();
    RawTty(const RawTty &) = delete;
    RawTty &operator=(const RawTty &) = delete;

    bool open(const QString &path);
    // Opens the master end of a new pseudo-terminal; its other end is peerPath().
    bool openPseudoTerminal();
    QString peerPath() const { return m_peerPath; }
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }

    bool write(const QByteArray &bytes);
    // Reads until `count` bytes have come or `timeoutMs` has passed; returns what came.
    QByteArray read(int count, int timeoutMs);
    // Everything that arrives within `quietMs` of the last byte (or of the call).
    QByteArray readUntilQuiet(int quietMs);
    // True when the other end has gone away (the line hung up).
    bool hungUp(int timeoutMs);

private:
    int m_fd = -1;
    QString m_error;
    QString m_peerPath;
};
