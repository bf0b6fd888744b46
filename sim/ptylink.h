#pragma once

// The simulator's end of the serial line: the master side of a pseudo-terminal whose slave is
// published under a stable path, as a USB serial adapter's device node would be. It notices
// when the program opens and closes the port, and can be unplugged and plugged back in.

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>

namespace sim {

class PtyLink : public QObject
{
    Q_OBJECT
public:
    explicit PtyLink(QObject *parent = nullptr);
    ~PtyLink() override;

    // Opens a new pseudo-terminal and points `linkPath` at its slave (a symlink that replaces
    // whatever was there, unless it leads to a line in use).
    bool open(const QString &linkPath, QString *error);
    // Closes the master, so an open port fails as when the adapter is pulled, and removes the link.
    void unplug();
    // Removes the published path, when it still leads to this pseudo-terminal.
    void removeLink();
    bool isPlugged() const { return m_master >= 0; }
    bool isHostPresent() const { return m_hostPresent; }
    QString linkPath() const { return m_linkPath; }
    QString slaveName() const { return m_slaveName; }
    // The speed the program has set on its port, in baud; 0 when it cannot be read. A
    // pseudo-terminal carries bytes at any setting, so this is how a wrong one shows.
    int hostBaud() const;

    void write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);
    void hostOpened();
    void hostClosed();

private:
    void readAvailable();
    void probeHost();
    // Where the system tells of every open and close of the port: a close the program follows
    // with an open at once leaves the master no moment to report a hang-up.
    void watchOpens();
    void readOpens();
    void hostCame();
    void flushPending();
    void hostGone();
    void closeMaster();

    int m_master = -1;
    QString m_linkPath;
    QString m_slaveName;
    bool m_hostPresent = false;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    QTimer m_probe;
    QByteArray m_pending;
    int m_watch = -1;  // an inotify descriptor, or -1 where the probe alone looks
    std::unique_ptr<QSocketNotifier> m_watchNotifier;
    int m_openFiles = 0;
};

}  // namespace sim
