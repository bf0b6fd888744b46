#include "loaderrun.h"

#include "gimballine.h"
#include "loadercommand.h"
#include "loaderline.h"
#include "loaderreply.h"
#include "romflashlib.h"

#include <QFile>
#include <QSerialPort>
#include <QThread>
#include <QtEndian>

namespace romflash {

namespace {

// The firmware file starts with a word that the loader gets in Enter; the image data follows.
constexpr int kHeaderWordBytes = 4;
// The loader takes images made of whole units of this many bytes.
constexpr quint32 kImageUnitBytes = 16;
constexpr unsigned int kRequiredLoaderVersion = 11;
// How long each level of the control-line pulse is held.
constexpr unsigned long kControlLinePulseMs = 20;

// A reply that was lost, broken or reports a damaged command: the command goes out again.
bool asksForRepeat(unsigned char reply)
{
    return reply == ReplyBadCommandCrc || reply == ReplyNoIntactFrame || reply == ReplyNoReply;
}

}  // namespace

bool LoaderRun::execute()
{
    for (Outcome (LoaderRun::*step)() : {&LoaderRun::setUp, &LoaderRun::enter, &LoaderRun::check, &LoaderRun::erase,
                                         &LoaderRun::load, &LoaderRun::writeAppHead, &LoaderRun::startApp}) {
        const Outcome outcome = (this->*step)();
        if (outcome != Outcome::NextStep)
            return outcome == Outcome::Stopped;
    }
    return false;
}

LoaderRun::Outcome LoaderRun::setUp()
{
    auto *port = new QSerialPort;
    m_lib.port = port;
    setUpGimbalLine(*port, m_lib.portName);
    m_lib.info.portNumber = m_lib.portNumber;
    if (!port->open(QIODevice::ReadWrite))
        return post(UpgradePortOpenFailed, Outcome::RunEnds);
    m_lib.postStatus(UpgradePortOpened);
    pulseControlLines();
    // The line may still hold the tail of the controller's answer to the program's last
    // request, which ends during the pulse. Replies are read eleven bytes at a time, so a
    // single byte of it would keep every reply of the run out of step.
    port->clear(QSerialPort::Input);

    auto *file = new QFile(m_lib.firmwareFile);
    m_lib.file = file;
    if (!file->open(QIODevice::ReadOnly))
        return post(UpgradeFileOpenFailed, Outcome::RunEnds);
    // A file shorter than its header word wraps round to a size that is no whole number of units.
    m_imageSize = static_cast<quint32>(file->size() - kHeaderWordBytes);
    m_headerWord = file->read(kHeaderWordBytes);
    if (m_imageSize % kImageUnitBytes != 0)
        return post(UpgradeImageSizeNotMultipleOf16, Outcome::RunEnds);
    m_lib.postStatus(UpgradeFileOpened);
    m_lib.info.imageSize = static_cast<qint32>(m_imageSize);
    m_lib.info.headerWord = qFromLittleEndian<qint32>(m_headerWord.constData());
    m_lib.postStatus(UpgradeImageSizeKnown);
    return post(UpgradeWaitingForLoader, Outcome::NextStep);
}

// Drives RTS and DTR once before the first command, for adapters that wire them to the
// controller. A line without control lines (a pseudo-terminal) refuses, which changes nothing.
void LoaderRun::pulseControlLines()
{
    QSerialPort *port = m_lib.port;
    port->setRequestToSend(false);
    port->setDataTerminalReady(false);
    QThread::msleep(kControlLinePulseMs);
    port->setDataTerminalReady(true);
    QThread::msleep(kControlLinePulseMs);
}

// Enter goes out every 20 ms until the loader answers, which catches it while it listens just
// after the gimbal has been switched on.
LoaderRun::Outcome LoaderRun::enter()
{
    const std::optional<unsigned char> reply =
        exchangeUntilAnswered(enterCommand(QByteArray(kRomflashEntryTag, kRomflashEntryTagLength), m_headerWord), RomflashLib::kEnterReplyTimeoutMs);
    if (!reply)
        return Outcome::Stopped;
    if (*reply != ReplyEntered)
        return post(UpgradeUnexpectedReply, Outcome::RunEnds);
    m_lib.info.expectedValue = kRequiredLoaderVersion;
    m_lib.info.reportedValue = static_cast<qint32>(m_replyValue);
    if (m_replyValue != kRequiredLoaderVersion)
        return post(UpgradeLoaderVersionRefused, Outcome::RunEnds);
    m_lib.postStatus(UpgradeLoaderVersionAccepted);
    return post(UpgradeCheckingDevice, Outcome::NextStep);
}

// The loader tells from the first block whether the file is meant for this device. An empty
// image has nothing to show it.
LoaderRun::Outcome LoaderRun::check()
{
    m_lib.file->seek(kHeaderWordBytes);
    const QByteArray firstBlock = m_lib.file->read(kLoaderBlockBytes);
    if (firstBlock.isEmpty())
        return Outcome::NextStep;
    const std::optional<unsigned char> reply = exchangeUntilAnswered(checkCommand(firstBlock), m_lib.checkTimeout);
    if (!reply)
        return Outcome::Stopped;
    if (*reply == ReplyChecked)
        return post(UpgradeDeviceMatches, Outcome::NextStep);
    return fail(*reply, {{ReplyWrongDevice, UpgradeWrongDevice},
                         {ReplyPacketLengthError, UpgradePacketLengthError},
                         {ReplyPacketAddressError, UpgradePacketAddressError},
                         {ReplyStateError, UpgradeStateError}});
}

LoaderRun::Outcome LoaderRun::erase()
{
    m_lib.postStatus(UpgradeEraseBegins);
    const std::optional<unsigned char> reply = exchangeUntilAnswered(eraseFlashCommand(m_imageSize),
                                                                      m_lib.eraseFlashTimeout);
    if (!reply)
        return Outcome::Stopped;
    if (*reply == ReplyErased) {
        m_lib.postStatus(UpgradeEraseDone);
        return post(UpgradeDownloadBegins, Outcome::NextStep);
    }
    return fail(*reply, {{ReplyEraseFailed, UpgradeEraseFailed},
                         {ReplyImageTooLarge, UpgradeImageTooLarge},
                         {ReplyPacketLengthError, UpgradePacketLengthError},
                         {ReplyStateError, UpgradeStateError}});
}

// The image goes out block by block, read from the file as it goes; a block counts as taken
// only when the loader's acknowledgement lies past the block's offset.
LoaderRun::Outcome LoaderRun::load()
{
    QFile *file = m_lib.file;
    file->seek(kHeaderWordBytes);
    for (;;) {
        if (m_lib.stopRequested)
            return Outcome::Stopped;
        const auto offset = static_cast<quint32>(file->pos() - kHeaderWordBytes);
        const QByteArray block = file->read(kLoaderBlockBytes);
        if (block.isEmpty()) {
            m_lib.info.progress = 100;
            m_lib.postStatus(UpgradeProgress);
            return post(UpgradeDownloadDone, Outcome::NextStep);
        }
        const QByteArray command = loadDataCommand(offset, block);
        do {
            const std::optional<unsigned char> reply = exchangeUntilAnswered(command, m_lib.loadDataTimeout);
            if (!reply)
                return Outcome::Stopped;
            if (*reply != ReplyBlockTaken)
                return fail(*reply, {{ReplyPacketLengthError, UpgradePacketLengthError},
                                     {ReplyProgrammingFailed, UpgradeProgrammingFailed},
                                     {ReplyPacketAddressError, UpgradePacketAddressError},
                                     {ReplyStateError, UpgradeStateError}});
        } while (m_replyValue <= offset);
        const quint32 taken = offset + static_cast<quint32>(block.size());
        m_lib.info.progress = static_cast<qint32>(taken * 100u / m_imageSize);
        m_lib.postStatus(UpgradeProgress);
    }
}

LoaderRun::Outcome LoaderRun::writeAppHead()
{
    const std::optional<unsigned char> reply = exchangeUntilAnswered(appHeadCommand(), m_lib.appHeadTimeout);
    if (!reply)
        return Outcome::Stopped;
    if (*reply == ReplyAppHeadWritten)
        return post(UpgradeAppHeadWritten, Outcome::NextStep);
    return fail(*reply, {{ReplyAppHeadFailed, UpgradeAppHeadFailed}, {ReplyStateError, UpgradeStateError}});
}

// The one step that reports its repeats: the user sees the line trouble at the very end.
LoaderRun::Outcome LoaderRun::startApp()
{
    const QByteArray command = goToAppCommand();
    for (;;) {
        if (m_lib.stopRequested)
            return Outcome::Stopped;
        const unsigned char reply = exchange(command, m_lib.goToAppTimeout);
        if (reply == ReplyAppStarted)
            return post(UpgradeAppStarted, Outcome::RunEnds);
        if (reply == ReplyBadCommandCrc)
            m_lib.postStatus(UpgradeBadCommandCrcRepeated);
        else if (reply == ReplyNoIntactFrame)
            m_lib.postStatus(UpgradeBrokenReplyRepeated);
        else if (reply != ReplyNoReply)
            return fail(reply, {{ReplyAppStartFailed, UpgradeAppStartFailed}, {ReplyStateError, UpgradeStateError}});
    }
}

unsigned char LoaderRun::exchange(const QByteArray &command, unsigned long long timeoutMs)
{
    m_lib.threadFlashLoaderSendData(reinterpret_cast<const unsigned char *>(command.constData()),
                                    static_cast<unsigned char>(command.size()));
    return m_lib.threadFlashLoaderGetStatus(timeoutMs, &m_replyValue);
}

std::optional<unsigned char> LoaderRun::exchangeUntilAnswered(const QByteArray &command, unsigned long long timeoutMs)
{
    for (;;) {
        if (m_lib.stopRequested)
            return std::nullopt;
        const unsigned char reply = exchange(command, timeoutMs);
        if (!asksForRepeat(reply))
            return reply;
    }
}

LoaderRun::Outcome LoaderRun::fail(unsigned char reply, std::initializer_list<FailingReply> failures)
{
    for (const FailingReply &failure : failures) {
        if (failure.reply == reply)
            return post(failure.status, Outcome::RunEnds);
    }
    return post(UpgradeUnexpectedReply, Outcome::RunEnds);
}

LoaderRun::Outcome LoaderRun::post(qint32 status, Outcome outcome)
{
    m_lib.postStatus(status);
    return outcome;
}

}  // namespace romflash
