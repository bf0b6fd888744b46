/*
 * Makes the signal-driven link usable as plain blocking calls. Each operation asks the link for
 * something and then calls await(), which runs a local event loop until the awaited signal, a
 * failure, Ctrl+C or the time limit ends it. Parameters and telemetry live in globals shared with
 * the link; the parameter block is read and written here under its mutex. open() must succeed
 * before the other operations make sense, and after a failure `error` holds the reason.
 */
#include "gimbalsession.h"

#include "commrt.h"
#include "linkframe.h"
#include "linkstatus.h"
#include "portnaming.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The bytes of the block that travel in the write and read frames; the others the gimbal never
// sees.
bool travels(int byte)
{
    if (byte >= kParams2ParamByte && byte < kParams2ParamByte + kParams2Length)
        return true;
    return std::any_of(kParams1Layout.cbegin(), kParams1Layout.cend(),
                       [byte](const ParamPosition &p) { return p.paramByte == byte; });
}

} // namespace

// Starts the link but opens no port; open() does that.
GimbalSession::GimbalSession(int timeout, QObject *parent)
    : QObject(parent)
    , link(std::make_unique<Commrt>())
    , timeoutMs(timeout)
{
    link->start();
}

// The port is closed while the link is still started, and only then is the link stopped.
GimbalSession::~GimbalSession()
{
    close();
    link->stop();
}

void GimbalSession::close()
{
    link->closePort();
}

// Returns the code of whatever ended the wait. A failed port or a gimbal found in its boot loader
// ends any wait, whatever was awaited.
ExitCode GimbalSession::await(Awaited awaited, const QString &what, bool interruptible, int limitMs)
{
    // A limit of 0 or less means the session's timeout; a calibration passes its own, longer one.
    const int waitMs = limitMs > 0 ? limitMs : timeoutMs;
    // An interrupt that came before this wait has already sent its signal, so the loop would not
    // hear of it.
    if (interruptible && interrupts.wasInterrupted()) {
        error = QStringLiteral("cancelled");
        return ExitCode::Cancelled;
    }
    QEventLoop loop;
    ExitCode result = ExitCode::NoAnswer;
    auto done = [&](ExitCode code) {
        result = code;
        loop.quit();
    };
    QList<QMetaObject::Connection> connections;
    if (interruptible) {
        connections << connect(&interrupts, &InterruptWatch::interrupted, &loop, [&] {
            error = QStringLiteral("cancelled");
            done(ExitCode::Cancelled);
        });
    }
    connections << connect(link.get(), &Commrt::portOpenFailed, &loop, [&](const QString &message) {
        error = message;
        done(ExitCode::PortError);
    });
    connections << connect(link.get(), &Commrt::bootLoaderFound, &loop, [&](quint32 version) {
        error = QStringLiteral("the gimbal on %1 waits in its boot loader (version %2): its firmware is "
                               "missing or incomplete. Flash it: lumk4r-cli flash --port %1 FIRMWARE.syaf2")
                    .arg(portName).arg(version);
        done(ExitCode::InBootLoader);
    });
    if (awaited == Awaited::Parameters)
        connections << connect(link.get(), &Commrt::parametersChanged, &loop, [&] { done(ExitCode::Success); });
    if (awaited == Awaited::Telemetry)
        connections << connect(link.get(), &Commrt::telemetryChanged, &loop, [&] { done(ExitCode::Success); });
    if (awaited == Awaited::Uploaded) {
        connections << connect(link.get(), &Commrt::statusChangedText, &loop, [&](quint16 status) {
            // Other statuses pass by without ending the wait.
            if (status == LinkParametersUploaded)
                done(ExitCode::Success);
        });
    }
    if (awaited == Awaited::Acknowledged)
        connections += awaitAcknowledgement(loop, done, what);
    // The loop is the timer's context, so a timer still pending goes away with the loop. The limit
    // is shown in seconds: 2500 ms reads \"2.5 s\".
    QTimer::singleShot(waitMs, &loop, [&] {
        error = QStringLiteral("no answer from the gimbal on %1 within %2 s while %3")
                    .arg(portName).arg(waitMs / 1000.0).arg(what);
        done(ExitCode::NoAnswer);
    });
    loop.exec();
    // The handlers hold references to locals declared after the loop, which are destroyed before
    // it. Disconnecting here ends the handlers while those locals still exist.
    for (const QMetaObject::Connection &c : connections)
        disconnect(c);
    return result;
}

ExitCode GimbalSession::open(const QString &port)
{
    portName = port;
    if (!PortNaming::nameAcceptable(port)) {
        error = QStringLiteral("\"%1\" is not a port name").arg(port);
        return ExitCode::PortError;
    }
    link->setPortName(port);
    // A port that will not open is reported from inside connectCom(), so the wait listens first.
    QString openFailure;
    const QMetaObject::Connection failed =
        connect(link.get(), &Commrt::portOpenFailed, this, [&openFailure](const QString &message) { openFailure = message; });
    link->connectCom();
    // The handler writes to the local `openFailure`, so it must not stay connected after this
    // function returns.
    disconnect(failed);
    if (!openFailure.isEmpty()) {
        error = openFailure;
        return ExitCode::PortError;
    }
    // Opening the port is not enough: success means the gimbal's parameters have arrived, so a
    // port with nothing on it ends in NoAnswer.
    return await(Awaited::Parameters, QStringLiteral("reading its parameters"));
}

// Returns a copy taken under the lock, so the caller can work on it while the shared block
// changes.
GimbalParam GimbalSession::parameters() const
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return gimbalParam;
}

// Sends the block in two parts, then reads it back and compares. The two write waits ignore Ctrl+C
// so that a block is not left half written; an interrupt during them is noticed at the start of
// the read-back wait, which then returns Cancelled.
ExitCode GimbalSession::writeAndReadBack(const GimbalParam &block)
{
    {
        // The inner braces release the lock before the request and the waits, which must not run
        // with the mutex held.
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam = block;
    }
    link->request(WriteParams1);
    ExitCode result = await(Awaited::Uploaded, QStringLiteral("writing the first part of the parameters"), false);
    if (result != ExitCode::Success)
        return result;
    // The second part goes out until the gimbal takes it; telemetry is asked for only after that.
    result = await(Awaited::Telemetry, QStringLiteral("writing the second part of the parameters"), false);
    if (result != ExitCode::Success)
        return result;
    link->request(ReadParams1);
    result = await(Awaited::Parameters, QStringLiteral("reading the parameters back"));
    if (result != ExitCode::Success)
        return result;
    const GimbalParam readBack = parameters();
    // Only bytes that travel are compared, as the others cannot show what the gimbal kept. The
    // first difference ends the check: 40 written to byte 12 and 35 read back gives \"keeps 35 in
    // byte 12 instead of 40\" and Failed.
    for (int byte = 0; byte < GimbalParam::kSize; ++byte) {
        if (travels(byte) && readBack[byte] != block[byte]) {
            error = QStringLiteral("the gimbal keeps %1 in byte %2 instead of %3")
                        .arg(readBack[byte]).arg(byte).arg(block[byte]);
            return ExitCode::Failed;
        }
    }
    return ExitCode::Success;
}

QList<QMetaObject::Connection> GimbalSession::awaitAcknowledgement(QEventLoop &loop,
                                                                 const std::function<void(ExitCode)> &done,
                                                                 const QString &what)
{
    QList<QMetaObject::Connection> connections;
    // A copy for the handlers, taken from the member that command() sets before it waits.
    const quint8 command = awaitedCommand;
    connections << connect(link.get(), &Commrt::statusChangedText, &loop, [this, command, done, what](quint16 status) {
        // The sum is worked out as an int, so it does not wrap at 256 although the command is a
        // single byte.
        if (status == command + kCommandFailedOffset) {
            error = QStringLiteral("the gimbal on %1 reports a fault while %2").arg(portName, what);
            done(ExitCode::Failed);
        } else if (status == command) {
            done(ExitCode::Success);
        }
    });
    // Run and stop are acknowledged without a status: the state byte tells.
    if (command == CommandRun || command == CommandStop) {
        // A gimbal that is already in the wanted state satisfies this with the next telemetry.
        const quint8 wanted = command == CommandRun ? GimbalRunning : GimbalStopped;
        connections << connect(link.get(), &Commrt::telemetryChanged, &loop, [wanted, done] {
            if (gimbalTelemetry.gimbalState == wanted)
                done(ExitCode::Success);
        });
    }
    return connections;
}

// Refreshes the shared block; on Success the caller fetches it with parameters().
ExitCode GimbalSession::readBack()
{
    link->request(ReadParams1);
    return await(Awaited::Parameters, QStringLiteral("reading the parameters back"));
}

ExitCode GimbalSession::command(quint8 gimbalCommand, int limitMs, const QString &what)
{
    // Must be set before await(), whose acknowledgement handlers read it.
    awaitedCommand = gimbalCommand;
    link->setGimbalCommand(gimbalCommand);
    // Ctrl+C ends only the waiting: nothing is sent here to call the command back.
    return await(Awaited::Acknowledged, what, true, limitMs);
}

quint8 GimbalSession::productCode() const
{
    return link->gimbalProductCode();
}

// Reads the shared telemetry as it stands; open() waits for the parameters, not for telemetry.
quint8 GimbalSession::firmwareVersion() const
{
    return gimbalTelemetry.firmwareVersion;
}

quint8 GimbalSession::gimbalState() const
{
    return gimbalTelemetry.gimbalState;
}
