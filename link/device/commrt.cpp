#include "commrt.h"

#include "firmwareversion.h"
#include "gimballine.h"
#include "linkstatus.h"
#include "logcategories.h"
#include "portnaming.h"
#include "portinspection.h"
#include "readwakeup.h"
#include "romflashentrytag.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <utility>

#include <chrono>
#include <thread>

namespace {

constexpr qint64 kReadChunkBytes = 512;
// A byte on the line is a start bit, eight data bits and a stop bit.
constexpr int kBitsPerByte = 10;
// What the gimbal takes between the end of a request and the start of its reply, and the
// adapter's delay in handing on the last piece, with room to spare.
constexpr int kReplyTurnaroundMs = 3;

// Posted by the link thread when it has put a request in the outbox. A plain event rather than
// a queued call: nothing to carry, so nothing more to allocate than the event itself.
QEvent::Type requestReadyEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// From the end of a write to the last byte of the reply: the request and the reply on the line.
int wholeReplyDelayMs(qint32 baudRate)
{
    const qint64 lineMs = (2 * kFrameSize * kBitsPerByte * 1000 + baudRate - 1) / std::max(baudRate, 1);
    return int(lineMs) + kReplyTurnaroundMs;
}

// The parameter block as support reads it: 47 bytes in hex.
QByteArray blockHex(const GimbalParam &block)
{
    return QByteArray(reinterpret_cast<const char *>(block.bytes()), GimbalParam::kSize).toHex(' ');
}

bool meansPortFailed(QSerialPort::SerialPortError error)
{
    // A pulled adapter shows as a resource or read error. A write that fails is left to the
    // loss rule, and a timeout is not a failure.
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
}

} // namespace

Commrt::Commrt()
    : Commrt(PortSources::systemPorts)
{
}

Commrt::Commrt(PortSource ports)
    : QThread(nullptr)
    , portSource(std::move(ports))
{
    qRegisterMetaType<StringList>("StringList");
    gimbalTelemetry.gimbalState = GimbalStateNone;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam = GimbalParam{};
    }
    reopenTimer.setInterval(kReopenIntervalMs);
    connect(&reopenTimer, &QTimer::timeout, this, &Commrt::reopenPort);
    requestReadyEvent();
}

Commrt::~Commrt()
{
    running = false;
    wakeLoop();
    if (!wait(kStopWaitMs)) {
        // The loop never blocks for longer than one cycle; a thread still running here is
        // waited for rather than left to use what is about to be destroyed.
        qWarning("Commrt: the link thread did not stop within %d ms", kStopWaitMs);
        wait();
    }
    reopenTimer.stop();
    replyWaitTimer.stop();
    if (serialPort) {
        serialPort->close();
        delete serialPort;
    }
}

void Commrt::stop()
{
    running = false;
    wakeLoop();
}

bool Commrt::isConnected() const
{
    return cycle.isConnected();
}

bool Commrt::parametersRead() const
{
    return cycle.parametersRead();
}

void Commrt::setGimbalCommand(quint8 command)
{
    cycle.setGimbalCommand(command);
}

void Commrt::request(quint8 code)
{
    // Only this thread writes the block, and callers may hold its lock here, so it is read
    // without taking it.
    if (code == WriteParams1)
        qCInfo(lcParameters).noquote() << "writing the parameter block:" << blockHex(gimbalParam);
    cycle.requestTransfer(code);
}

void Commrt::uploadThenCommand(quint8 command)
{
    cycle.requestTransferThenCommand(WriteParams1, command);
}

QString Commrt::currentPortName() const
{
    return portName;
}

void Commrt::setPortName(const QString &name)
{
    portName = name;
}

void Commrt::portNameChanged(QString text)
{
    portName = text;
}

quint8 Commrt::gimbalProductCode() const
{
    return productCode;
}

std::optional<quint32> Commrt::bootLoaderVersion() const
{
    return loaderVersion;
}

StringList Commrt::availablePortNames()
{
    portInfos = portSource();
    return portInfos;
}

void Commrt::refreshDevices()
{
    // Passed on whenever the names differ, so that a replaced adapter becomes selectable even
    // when the number of ports stays the same.
    const StringList names = portSource();
    if (names == portInfos)
        return;
    portInfos = names;
    emit updatePortNames(names);
}

void Commrt::run()
{
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::milliseconds(kPollIntervalMs);
    while (running) {
        if (!portOpen) {
            waitForOpenPort();
            continue;
        }
        // The 50 ms count from the start of this send, so the time building and handing over
        // takes does not stretch the cycle. A late wake-up is not made up for by a short one.
        const Clock::time_point sentAt = Clock::now();
        LinkFrame frame;
        {
            const std::lock_guard<std::mutex> lock(gimbalParamMutex);
            frame = cycle.nextRequest(gimbalParam);
        }
        if (frame[kRequestCodeByte] == WriteParams1)
            emit statusChangedText(LinkParametersUploading);
        queueRequest(frame);

        const ExchangeCycle::SendOutcome sent = cycle.countSentRequest();
        if (sent == ExchangeCycle::SendOutcome::LostNow) {
            emit statusChangedText(LinkDisconnected);
            emit parametersReadChanged(false);
            QMetaObject::invokeMethod(this, "forgetGimbalState", Qt::QueuedConnection);
        } else if (sent == ExchangeCycle::SendOutcome::SilentSinceConnect) {
            QMetaObject::invokeMethod(this, "askForBootLoader", Qt::QueuedConnection);
        } else if (sent == ExchangeCycle::SendOutcome::NoAnswerYet) {
            QMetaObject::invokeMethod(this, "reportNoAnswer", Qt::QueuedConnection);
        }
        std::this_thread::sleep_until(sentAt + interval);
    }
}

void Commrt::waitForOpenPort()
{
    std::unique_lock<std::mutex> lock(wakeMutex);
    wake.wait(lock, [this] { return portOpen || !running; });
}

void Commrt::wakeLoop()
{
    // Taken and released, so that the loop is either before its check or already waiting.
    { const std::lock_guard<std::mutex> lock(wakeMutex); }
    wake.notify_one();
}

void Commrt::queueRequest(const LinkFrame &frame)
{
    bool wakeWriter = false;
    {
        const std::lock_guard<std::mutex> lock(outboxMutex);
        wakeWriter = !outbox.has_value();
        outbox = frame;
    }
    if (wakeWriter)
        QCoreApplication::postEvent(this, new QEvent(requestReadyEvent()));
}

bool Commrt::event(QEvent *event)
{
    if (event->type() != requestReadyEvent())
        return QThread::event(event);
    writePendingRequests();
    return true;
}

void Commrt::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != replyWaitTimer.timerId()) {
        QThread::timerEvent(event);
        return;
    }
    replyWaitTimer.stop();
    readWholeReply();
}

void Commrt::discardQueuedRequest()
{
    const std::lock_guard<std::mutex> lock(outboxMutex);
    outbox.reset();
}

void Commrt::writePendingRequests()
{
    std::optional<LinkFrame> frame;
    {
        const std::lock_guard<std::mutex> lock(outboxMutex);
        frame.swap(outbox);
    }
    if (!frame || !serialPort || !serialPort->isOpen())
        return;
    line.writeFrame(*frame);
    awaitWholeReply();
}

void Commrt::awaitWholeReply()
{
    // Only while a gimbal answers: the first reply of a connect and a boot loader's answers are
    // read as they come.
    if (!cycle.isConnected() || loaderSearch != LoaderSearch::NotAsked)
        return;
    if (setReadReportsEnabled(false))
        replyWaitTimer.start(replyWaitMs, Qt::PreciseTimer, this);
}

void Commrt::readWholeReply()
{
    if (!serialPort || !serialPort->isOpen())
        return;
    bool whole = false;
    // Straight from the driver, as the request went to it.
    const DirectLine::ReadEnd end = line.readAvailable([this, &whole](QByteArrayView bytes) {
        whole = takeBytes(bytes) > 0 || whole;
        // A reply can close the port (its handler may disconnect). Nothing more is due before
        // the next request once a reply is whole; asking again would only hear so.
        return !serialPort || (whole && receiver.bytesToNextFrame() == kFrameSize);
    });
    if (!serialPort)
        return;
    whole = whole && receiver.bytesToNextFrame() == kFrameSize;
    // A reply that is late or not whole yet is reported piece by piece from here on, and a line
    // that failed is left to the port, which tells what went wrong.
    if (!whole || end == DirectLine::ReadEnd::Failed || end == DirectLine::ReadEnd::NotRead)
        watchPortAgain();
}

void Commrt::watchPortAgain()
{
    if (!serialPort || !serialPort->isOpen())
        return;
    wakeAtNextFrame();
    setReadReportsEnabled(true);
}

bool Commrt::setReadReportsEnabled(bool enabled)
{
    return line.setReadReports(enabled);
}

void Commrt::writeToLine(const QByteArray &bytes)
{
    serialPort->write(bytes);
    serialPort->flush();
}

void Commrt::askForBootLoader()
{
    if (!serialPort || !portOpen || cycle.isConnected() || loaderSearch != LoaderSearch::NotAsked)
        return;
    qCInfo(lcLink).noquote() << "no gimbal answers on" << portName << "- asking whether its boot loader does";
    loaderProbe.reset();
    loaderSearch = LoaderSearch::Asked;
    replyWaitTimer.stop();
    watchPortAgain();
    wakeAtNextFrame();
    writeToLine(LoaderProbe::questionFrame());
}

void Commrt::takeLoaderReply(const LoaderProbe::Reply &reply)
{
    if (loaderSearch == LoaderSearch::Asked) {
        // Whatever it said, a loader answered; only it is on the line, so Enter costs nothing.
        loaderSearch = LoaderSearch::Entering;
        writeToLine(LoaderProbe::enterFrame(QByteArrayView(kRomflashEntryTag, kRomflashEntryTagLength)));
    } else if (loaderSearch == LoaderSearch::Entering && reply.status == LoaderProbe::kEnterAccepted) {
        loaderSearch = LoaderSearch::Found;
        loaderVersion = reply.value;
        qCWarning(lcLink).noquote() << "the gimbal on" << portName << "waits in its boot loader, version"
                                    << reply.value << "- its firmware is missing or incomplete";
        emit bootLoaderFound(reply.value);
        emit statusChangedText(LinkBootLoaderWaiting);
    }
}

void Commrt::reportNoAnswer()
{
    // Said once per connect, and only while the link still waits on that line.
    if (!serialPort || !portOpen || cycle.isConnected())
        return;
    qCInfo(lcLink).noquote() << "no gimbal answers on" << linePortName << "yet";
    emit statusChangedOnPort(LinkNoAnswer, linePortName);
}

void Commrt::forgetBootLoader()
{
    loaderSearch = LoaderSearch::NotAsked;
    loaderVersion.reset();
    loaderProbe.reset();
}

void Commrt::forgetGimbalState()
{
    qCWarning(lcLink).noquote() << "gimbal lost on" << portName << "- more than"
                                << ExchangeCycle::kMaxUnansweredRequests << "requests unanswered";
    gimbalTelemetry.gimbalState = GimbalStateNone;
    // The link goes on asking on the same line; "Disconnected" would tell the user it gave up.
    if (serialPort && !cycle.isConnected())
        emit statusChangedOnPort(LinkWaitingForGimbal, linePortName);
}

void Commrt::connectCom()
{
    gimbalTelemetry.gimbalState = GimbalStateNone;
    forgetBootLoader();
    cycle.beginConnection();
    emit parametersReadChanged(false);
    if (!PortNaming::nameAcceptable(portName)) {
        qCWarning(lcPort).noquote() << "not a port name:" << portName;
        emit portOpenFailed(describeUnacceptablePortName(portName));
        return;
    }
    qCInfo(lcLink).noquote() << "connecting on" << portName;
    linePortName = portName;

    reopenTimer.stop();
    releasePort();
    serialPort = new QSerialPort(this);
    setUpGimbalLine(*serialPort, PortNaming::deviceName(portName));
    connect(serialPort, &QSerialPort::readyRead, this, &Commrt::readMyCom);
    connect(serialPort, &QSerialPort::errorOccurred, this, &Commrt::onPortError);
    if (!openPort()) {
        const QString device = PortNaming::deviceName(portName);
        qCWarning(lcPort).noquote() << "cannot open" << device << "-" << serialPort->errorString();
        emit portOpenFailed(describePortOpenFailure(
            inspectPortOpenFailure(portName, device, serialPort->error(), serialPort->errorString())));
    }
}

bool Commrt::openPort()
{
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    // Whatever the line held before we opened it belongs to nobody.
    serialPort->clear();
    replyWaitMs = wholeReplyDelayMs(serialPort->baudRate());
    line.attach(serialPort);
    wakeAfterBytes = 0;
    wakeAtNextFrame();
    portOpen = true;
    wakeLoop();
    return true;
}

void Commrt::releasePort()
{
    portOpen = false;
    forgetBootLoader();
    discardQueuedRequest();
    replyWaitTimer.stop();
    if (!serialPort)
        return;
    serialPort->disconnect(this);
    serialPort->close();
    serialPort->deleteLater();
    serialPort = nullptr;
}

void Commrt::disconnectCom()
{
    reopenTimer.stop();
    releasePort();
    cycle.endConnection();
    gimbalTelemetry.gimbalState = GimbalStateNone;
    qCInfo(lcLink).noquote() << "disconnected from" << portName << "by the user";
    emit parametersReadChanged(false);
    emit statusChangedText(LinkDisconnected);
}

void Commrt::closePort()
{
    // What the tool bar asked of the link before this, a connect or a new port name among it,
    // is done first: a connect carried out later would take the line from the library. A
    // request still on its way to the port is not written any more.
    discardQueuedRequest();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    qCInfo(lcLink).noquote() << "port" << portName << "closed for the flashing library";
    reopenTimer.stop();
    releasePort();
    cycle.endConnection();
    emit parametersReadChanged(false);
}

void Commrt::onPortError(QSerialPort::SerialPortError error)
{
    if (!meansPortFailed(error) || !serialPort || !serialPort->isOpen() || dropQueued)
        return;
    // Closed after Qt has finished delivering the error, never from inside it, and only if the
    // user has not replaced or closed the port in the meantime.
    dropQueued = true;
    QTimer::singleShot(0, this, [this, failed = QPointer<QSerialPort>(serialPort)] {
        dropQueued = false;
        if (failed && failed == serialPort && serialPort->isOpen())
            dropFailedPort();
    });
}

void Commrt::dropFailedPort()
{
    qCWarning(lcPort).noquote() << "port" << serialPort->portName() << "failed:"
                                << serialPort->errorString() << "- reopening it every"
                                << kReopenIntervalMs << "ms";
    replyWaitTimer.stop();
    serialPort->close();
    portOpen = false;
    if (cycle.declareLost())
        emit statusChangedText(LinkDisconnected);
    emit parametersReadChanged(false);
    gimbalTelemetry.gimbalState = GimbalStateNone;
    reopenTimer.start();
    // Also while connecting: until the adapter is back nothing can answer.
    emit statusChangedOnPort(LinkWaitingForGimbal, linePortName);
}

void Commrt::reopenPort()
{
    if (!serialPort)
        reopenTimer.stop();
    else if (openPort()) {
        qCInfo(lcPort).noquote() << "port" << serialPort->portName() << "is back";
        reopenTimer.stop();
    }
}

void Commrt::readMyCom()
{
    if (!serialPort)
        return;
    // A reply comes in a few pieces; each is read into this buffer rather than a new array.
    char bytes[kReadChunkBytes];
    qint64 count = 0;
    while ((count = serialPort->read(bytes, sizeof bytes)) > 0) {
        takeBytes(QByteArrayView(bytes, count));
        // A reply can close the port (its handler may disconnect).
        if (!serialPort)
            return;
    }
    wakeAtNextFrame();
}

int Commrt::takeBytes(QByteArrayView bytes)
{
    if (loaderSearch == LoaderSearch::Asked || loaderSearch == LoaderSearch::Entering) {
        if (const auto reply = loaderProbe.feed(bytes))
            takeLoaderReply(*reply);
    }
    int frames = 0;
    receiver.feed(bytes, [this, &frames](const LinkFrame &reply) {
        ++frames;
        // A reply still in this read after a disconnect no longer counts.
        if (portOpen)
            takeReply(reply);
    });
    return frames;
}

void Commrt::wakeAtNextFrame()
{
    // The next readyRead when the bytes that can complete a frame are there, not at every piece
    // of it. The count only changes after a broken frame, so this is rarely a system call.
    // A boot loader's answer is shorter than a frame of the link.
    const bool askingLoader = loaderSearch == LoaderSearch::Asked || loaderSearch == LoaderSearch::Entering;
    const int bytes = askingLoader ? 1 : receiver.bytesToNextFrame();
    if (bytes != wakeAfterBytes && ReadWakeup::setWakeAfterBytes(*serialPort, bytes))
        wakeAfterBytes = bytes;
}

void Commrt::takeReply(const LinkFrame &reply)
{
    ExchangeCycle::ReplyOutcome outcome;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        outcome = cycle.takeReply(reply, gimbalParam, gimbalTelemetry);
    }
    productCode = outcome.productCode;

    if (outcome.connectedNow && loaderSearch != LoaderSearch::NotAsked)
        forgetBootLoader();
    if (outcome.connectedNow) {
        qCInfo(lcLink).noquote() << "gimbal connected on" << portName << "- product code"
                                 << outcome.productCode << "firmware version"
                                 << FirmwareVersion::text(gimbalTelemetry.firmwareVersion);
        emit statusChangedText(LinkConnected);
    }
    if (outcome.acknowledgedStatus != 0)
        emit statusChangedText(outcome.acknowledgedStatus);
    if (outcome.stateChanged)
        emit gimbalStateChanged(outcome.gimbalState);
    if (outcome.uploaded) {
        qCInfo(lcParameters) << "the gimbal took the parameter block";
        emit statusChangedText(LinkParametersUploaded);
    }
    if (outcome.params1Stored) {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        qDebug().noquote() << QStringLiteral("gimbalParam.index[3]=%1").arg(gimbalParam.index[3]);
    }
    if (outcome.parametersChanged) {
        qCInfo(lcParameters).noquote() << "parameter block read:" << blockHex(gimbalParam);
        emit parametersChanged();
    }
    if (outcome.parametersReadNow)
        emit parametersReadChanged(true);
    if (outcome.telemetryChanged)
        emit telemetryChanged();
}
