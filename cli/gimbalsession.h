#pragma once

// The gimbal on its link, for one command of lumk4r-cli: connects through the device layer as
// the program's Connect does, waits until the gimbal's parameters have been read, writes a
// parameter block and reads it back. Each step waits in the event loop for at most the timeout.
// Ctrl+C ends a wait as cancelled, except while a block is being written: both of its parts go
// in first, so that the gimbal is never left with half of one.

#include "exitcodes.h"
#include "gimbalstore.h"
#include "interruptwatch.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Commrt;
class QEventLoop;

class GimbalSession : public QObject
{
    Q_OBJECT

public:
    explicit GimbalSession(int timeoutMs, QObject *parent = nullptr);
    ~GimbalSession() override;

    // Opens the port and waits for the gimbal's parameters.
    ExitCode open(const QString &port);
    // The parameters as the gimbal has them, read by open() or writeAndReadBack().
    GimbalParam parameters() const;
    // Writes `block` into the gimbal, reads the parameters back and compares the bytes that
    // travel on the link.
    ExitCode writeAndReadBack(const GimbalParam &block);
    // Reads the parameter block from the gimbal again.
    ExitCode readBack();
    // Gives the gimbal one of its commands (GimbalCommand) and waits at most `limitMs` for its
    // answer: the acknowledgement of a save or a calibration, the state byte for run and stop.
    // A command the gimbal reports as failed is Failed. `what` names the wait in errors:
    // "saving its parameters".
    ExitCode command(quint8 gimbalCommand, int limitMs, const QString &what);
    void close();

    quint8 productCode() const;
    quint8 firmwareVersion() const;  // times 10
    quint8 gimbalState() const;
    // What went wrong in the last step, for the user.
    QString errorText() const { return error; }

private:
    enum class Awaited { Parameters, Uploaded, Telemetry, Acknowledged };
    // Runs the event loop until `awaited` arrives, the port fails, the timeout (or `limitMs`,
    // when above 0) passes or, when `interruptible`, Ctrl+C comes.
    ExitCode await(Awaited awaited, const QString &what, bool interruptible = true, int limitMs = 0);

    QList<QMetaObject::Connection> awaitAcknowledgement(QEventLoop &loop, const std::function<void(ExitCode)> &done,
                                                        const QString &what);

    std::unique_ptr<Commrt> link;
    InterruptWatch interrupts;
    int timeoutMs;
    QString portName;
    QString error;
    quint8 awaitedCommand = 0;  // for Awaited::Acknowledged
};
