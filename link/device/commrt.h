#pragma once

// The program's one link to the gimbal. Its thread only paces the requests: every 50 ms it
// builds the next one and hands it over. Everything else (the port, reading, decoding, the
// store's telemetry and the slots) belongs to the GUI thread, where this object lives.

#include "directline.h"
#include "exchangecycle.h"
#include "framereceiver.h"
#include "loaderprobe.h"
#include "portsource.h"

#include <QBasicTimer>
#include <QPointer>
#include <QSerialPort>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

using StringList = QStringList;

class Commrt : public QThread
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 50;
    static constexpr int kStopWaitMs = 2000;
    static constexpr int kReopenIntervalMs = 500;

    // Lists the system's ports.
    Commrt();
    explicit Commrt(PortSource ports);
    ~Commrt() override;

    // Ends the polling loop within one cycle.
    void stop();

    bool isConnected() const;
    // The store holds what the gimbal said on this connection; until then an edit would be
    // overwritten by the first read.
    bool parametersRead() const;
    // Takes effect with the gimbal's acknowledgement; callers send it only while connected.
    void setGimbalCommand(quint8 command);
    // A transfer of the parameter block: WriteParams1 writes it to the gimbal, ReadParams1 reads
    // it back.
    void request(quint8 code);
    // Writes the parameter block, then gives the command (a save to flash) once the gimbal has
    // taken the whole block.
    void uploadThenCommand(quint8 command);
    QString currentPortName() const;
    void setPortName(const QString &name);
    quint8 gimbalProductCode() const;
    // The version of the boot loader that answered on this connection, in place of the gimbal:
    // its firmware is missing or incomplete. Empty while none has, or once the gimbal answers.
    std::optional<quint32> bootLoaderVersion() const;
    // Enumerates the ports now and keeps the list; emits nothing.
    StringList availablePortNames();
    // Frees the port for another user of the line (the flashing library); reports nothing.
    void closePort();

signals:
    void updatePortNames(StringList portNames);
    void parametersChanged();
    void telemetryChanged();
    void statusChangedText(quint16 index);
    // A status that names the port the link waits on (LinkNoAnswer, LinkWaitingForGimbal), by
    // the name it was connected with.
    void statusChangedOnPort(quint16 index, QString portName);
    void gimbalStateChanged(quint8 state);
    // The port the user picked did not open, or is no port at all: which one, why and what to
    // do, ready for the status bar.
    void portOpenFailed(const QString &message);
    // parametersRead() changed, or may have: true after the first read of a connection, false
    // at a connect, a disconnect, a freed port or a loss.
    void parametersReadChanged(bool read);
    // Nothing answered the link since the connect, but the gimbal's boot loader did: it waits
    // for its firmware to be flashed. Status LinkBootLoaderWaiting goes with it.
    void bootLoaderFound(quint32 version);

public slots:
    void connectCom();
    void disconnectCom();
    void readMyCom();
    void portNameChanged(QString text);
    void refreshDevices();

protected:
    void run() override;
    // The hand-over of a request from the link thread and the wait for its reply arrive here.
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private slots:
    void forgetGimbalState();
    void onPortError(QSerialPort::SerialPortError error);
    void reopenPort();
    void askForBootLoader();
    void reportNoAnswer();

private:
    // The open port failed underneath: close it, lose the gimbal, and try the name again.
    void dropFailedPort();
    // Hands a request from the link thread to the GUI thread, which owns the port.
    void queueRequest(const LinkFrame &frame);
    void discardQueuedRequest();
    void writePendingRequests();
    bool openPort();
    void releasePort();
    void takeReply(const LinkFrame &reply);
    // Asks the open port to report readyRead once the receiver can have its next frame.
    void wakeAtNextFrame();
    // The polling loop sleeps here while no port is open, until one opens or the loop stops.
    void waitForOpenPort();
    void wakeLoop();
    void writeToLine(const QByteArray &bytes);
    // Leaves the port unwatched until the reply to the request just written can be there whole,
    // then reads it in one go.
    void awaitWholeReply();
    void readWholeReply();
    void watchPortAgain();
    // Stops or resumes the open port's reports of received bytes; false when it has no notifier.
    bool setReadReportsEnabled(bool enabled);
    // Passes received bytes to the boot loader's probe while it asks and to the receiver; returns
    // how many frames of the link they completed.
    int takeBytes(QByteArrayView bytes);
    void takeLoaderReply(const LoaderProbe::Reply &reply);
    void forgetBootLoader();

    ExchangeCycle cycle;
    FrameReceiver receiver;
    QSerialPort *serialPort = nullptr;
    std::atomic<bool> portOpen{false};  // kept by the GUI thread, read by the polling loop
    std::atomic<bool> running{true};
    std::atomic<quint8> productCode{0};
    PortSource portSource;
    StringList portInfos;
    QString portName;
    QString linePortName;  // the name the open port was connected by; the list may show another
    QTimer reopenTimer;
    // From a request written to its whole reply; its time depends on the open port's speed.
    QBasicTimer replyWaitTimer;
    int replyWaitMs = 0;
    // The open port's line, past the port's buffers while a gimbal answers.
    DirectLine line;
    bool dropQueued = false;
    int wakeAfterBytes = 0;  // what the open port was last told; 0 when not yet told

    // Asked once a connect has gone unanswered for as long as it takes to lose a gimbal.
    enum class LoaderSearch { NotAsked, Asked, Entering, Found };
    LoaderSearch loaderSearch = LoaderSearch::NotAsked;
    LoaderProbe loaderProbe;
    std::optional<quint32> loaderVersion;

    // The request the link thread built last and the GUI thread has not written yet. A newer
    // one replaces it, so a busy GUI thread never sends a burst of stale requests.
    std::mutex outboxMutex;
    std::optional<LinkFrame> outbox;

    std::mutex wakeMutex;
    std::condition_variable wake;
};
