#include "loaderrun.h"

#include "loadercommand.h"
#include "loaderreply.h"
#include "romflashentrytag.h"
#include "romflashlib.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace romflash {

namespace {

// The firmware file starts with a word that the loader gets in Enter; the image data follows.
constexpr int kHeaderWordBytes = 4;
// The loader takes images made of whole units of this many bytes.
constexpr quint32 kImageUnitBytes = 16;
constexpr unsigned int kRequiredLoaderVersion = 11;

}  // namespace

LoaderRun::LoaderRun(LoaderRunSetup setup, UpgradeSink sink)
    : m_setup(std::move(setup)),
      m_report(std::move(sink)),
      m_info(m_setup.info),
      m_line(m_setup.stopRequested),
      m_file(m_setup.firmwareFile)
{
}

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

void LoaderRun::release()
{
    m_line.close();
    m_file.close();
}

LoaderRun::Outcome LoaderRun::setUp()
{
    m_info.portNumber = m_setup.portNumber;
    if (!m_line.open(m_setup.portName))
        return post(UpgradePortOpenFailed, Outcome::RunEnds);
    post(UpgradePortOpened);
    // The tail of the controller's answer to the program's last request, which may end during
    // the pulse, is dropped with everything else before the first command.
    m_line.pulseControlLines();

    if (!m_file.open(QIODevice::ReadOnly))
        return post(UpgradeFileOpenFailed, Outcome::RunEnds);
    const qint64 imageBytes = m_file.size() - kHeaderWordBytes;
    m_imageSize = static_cast<quint32>(imageBytes);
    m_headerWord = m_file.read(kHeaderWordBytes);
    // Nothing after the header word would erase the gimbal's firmware and start nothing; an image
    // beyond what 32-bit offsets reach would be cut short on the line. The header word names the
    // device and carries no length, so a file cut at a whole unit cannot be told from a whole one.
    if (imageBytes <= 0 || imageBytes > qint64(UINT32_MAX) || m_imageSize % kImageUnitBytes != 0)
        return post(UpgradeImageSizeNotMultipleOf16, Outcome::RunEnds);
    m_runDeadline = QDeadlineTimer(runDeadlineMs(m_imageSize), Qt::PreciseTimer);
    post(UpgradeFileOpened);
    m_info.imageSize = static_cast<qint32>(m_imageSize);
    m_info.headerWord = qFromLittleEndian<qint32>(m_headerWord.constData());
    post(UpgradeImageSizeKnown);
    return post(UpgradeWaitingForLoader, Outcome::NextStep);
}

// Enter goes out every 20 ms until the loader answers, which catches it while it listens just
// after the gimbal has been switched on.
LoaderRun::Outcome LoaderRun::enter()
{
    const Exchange exchanged = exchange(enterCommand(QByteArray(kRomflashEntryTag, kRomflashEntryTagLength), m_headerWord), RomflashLib::kEnterReplyTimeoutMs, kEnterLimits);
    if (exchanged != Exchange::Answered)
        return notAnswered(exchanged, UpgradeLoaderNotAnswering);
    if (m_reply != ReplyEntered)
        return post(UpgradeUnexpectedReply, Outcome::RunEnds);
    m_info.expectedValue = kRequiredLoaderVersion;
    m_info.reportedValue = static_cast<qint32>(m_replyValue);
    if (m_replyValue != kRequiredLoaderVersion)
        return post(UpgradeLoaderVersionRefused, Outcome::RunEnds);
    post(UpgradeLoaderVersionAccepted);
    return post(UpgradeCheckingDevice, Outcome::NextStep);
}

// The loader tells from the first block whether the file is meant for this device.
LoaderRun::Outcome LoaderRun::check()
{
    m_file.seek(kHeaderWordBytes);
    const QByteArray firstBlock = m_file.read(kLoaderBlockBytes);
    const Exchange exchanged = exchange(checkCommand(firstBlock), m_setup.timeouts.checkMs, kCheckLimits);
    if (exchanged != Exchange::Answered)
        return notAnswered(exchanged, UpgradeLoaderNotAnswering);
    if (m_reply == ReplyChecked)
        return post(UpgradeDeviceMatches, Outcome::NextStep);
    return fail(m_reply, {{ReplyWrongDevice, UpgradeWrongDevice},
                         {ReplyPacketLengthError, UpgradePacketLengthError},
                         {ReplyPacketAddressError, UpgradePacketAddressError},
                         {ReplyStateError, UpgradeStateError}});
}

LoaderRun::Outcome LoaderRun::erase()
{
    post(UpgradeEraseBegins);
    const Exchange exchanged = exchange(eraseFlashCommand(m_imageSize), m_setup.timeouts.eraseFlashMs, kEraseLimits);
    if (exchanged != Exchange::Answered)
        return notAnswered(exchanged, UpgradeLoaderNotAnswering);
    if (m_reply == ReplyErased) {
        post(UpgradeEraseDone);
        return post(UpgradeDownloadBegins, Outcome::NextStep);
    }
    return fail(m_reply, {{ReplyEraseFailed, UpgradeEraseFailed},
                         {ReplyImageTooLarge, UpgradeImageTooLarge},
                         {ReplyPacketLengthError, UpgradePacketLengthError},
                         {ReplyStateError, UpgradeStateError}});
}

// The image goes out block by block, read from the file as it goes; a block counts as taken
// only when the loader's acknowledgement lies past the block's offset.
LoaderRun::Outcome LoaderRun::load()
{
    m_file.seek(kHeaderWordBytes);
    for (;;) {
        if (m_setup.stopRequested)
            return Outcome::Stopped;
        const auto offset = static_cast<quint32>(m_file.pos() - kHeaderWordBytes);
        const QByteArray block = m_file.read(kLoaderBlockBytes);
        if (block.isEmpty()) {
            m_info.progress = 100;
            post(UpgradeProgress);
            return post(UpgradeDownloadDone, Outcome::NextStep);
        }
        const Exchange exchanged =
            exchange(loadDataCommand(offset, block), m_setup.timeouts.loadDataMs, kBlockLimits, offset);
        if (exchanged != Exchange::Answered)
            return notAnswered(exchanged, UpgradeLoaderNotAnswering);
        if (m_reply != ReplyBlockTaken)
            return fail(m_reply, {{ReplyPacketLengthError, UpgradePacketLengthError},
                                  {ReplyProgrammingFailed, UpgradeProgrammingFailed},
                                  {ReplyPacketAddressError, UpgradePacketAddressError},
                                  {ReplyStateError, UpgradeStateError}});
        const quint32 taken = offset + static_cast<quint32>(block.size());
        m_info.progress = static_cast<qint32>(taken * 100u / m_imageSize);
        post(UpgradeProgress);
    }
}

LoaderRun::Outcome LoaderRun::writeAppHead()
{
    const Exchange exchanged = exchange(appHeadCommand(), m_setup.timeouts.appHeadMs, kAppHeadLimits);
    if (exchanged != Exchange::Answered)
        return notAnswered(exchanged, UpgradeLoaderNotAnswering);
    if (m_reply == ReplyAppHeadWritten)
        return post(UpgradeAppHeadWritten, Outcome::NextStep);
    return fail(m_reply, {{ReplyAppHeadFailed, UpgradeAppHeadFailed}, {ReplyStateError, UpgradeStateError}});
}

// The one step that reports its repeats: the user sees the line trouble at the very end. Every
// block is in the flash by now, so a confirmation that never comes is no plain failure: the
// loader may have started the new firmware and stopped listening.
LoaderRun::Outcome LoaderRun::startApp()
{
    const Exchange exchanged = exchange(goToAppCommand(), m_setup.timeouts.goToAppMs, kGoToAppLimits, 0, true);
    if (exchanged != Exchange::Answered)
        return notAnswered(exchanged, UpgradeAppStartUnconfirmed);
    if (m_reply == ReplyAppStarted)
        return post(UpgradeAppStarted, Outcome::RunEnds);
    return fail(m_reply, {{ReplyAppStartFailed, UpgradeAppStartFailed}, {ReplyStateError, UpgradeStateError}});
}

LoaderRun::Exchange LoaderRun::exchange(const QByteArray &command, unsigned long long timeoutMs,
                                        const StepLimits &limits, quint32 blockOffset, bool reportRepeats)
{
    const auto sent = static_cast<unsigned char>(command.at(0));
    const qint64 waitMs = qint64(static_cast<quint32>(timeoutMs));
    const QDeadlineTimer stepDeadline(limits.timeoutMs, Qt::PreciseTimer);
    const LateReplyTest isLate = [&](const DecodedReply &reply) {
        return replyFit(sent, blockOffset, reply, m_commandsSent, m_inStep) == ReplyFit::Late;
    };
    // What the line holds now answers nothing still to be sent. A resend keeps what came since:
    // a reply to the command's earlier send answers it as well.
    m_line.dropInput();
    for (int sends = 0; sends < limits.sendsMax; ++sends) {
        if (m_setup.stopRequested)
            return Exchange::Stopped;
        if (stepDeadline.hasExpired() || m_runDeadline.hasExpired())
            break;
        const QDeadlineTimer waitDeadline =
            std::min({QDeadlineTimer(waitMs, Qt::PreciseTimer), stepDeadline, m_runDeadline});
        if (!send(command))
            return Exchange::PortLost;
        m_commandsSent |= 1u << sent;
        const ReplyWait wait = m_line.awaitReply(waitDeadline, isLate);
        switch (wait.end) {
        case WaitEnd::Stopped:
            return Exchange::Stopped;
        case WaitEnd::PortLost:
            return Exchange::PortLost;
        case WaitEnd::Silent:
            m_inStep = false;
            continue;
        case WaitEnd::Damaged:
            m_inStep = false;
            if (reportRepeats)
                post(UpgradeBrokenReplyRepeated);
            continue;
        case WaitEnd::Reply:
            break;
        }
        m_reply = wait.reply.status;
        m_replyValue = wait.reply.value;
        if (m_reply == ReplyBadCommandCrc || m_reply == ReplyNoIntactFrame) {
            if (reportRepeats)
                post(m_reply == ReplyBadCommandCrc ? UpgradeBadCommandCrcRepeated : UpgradeBrokenReplyRepeated);
            continue;
        }
        const bool blockNotTaken = sent == static_cast<unsigned char>(LoaderCommand::LoadData)
                                   && m_reply == ReplyBlockTaken && m_replyValue <= blockOffset;
        if (m_reply == ReplyNoReply || blockNotTaken)
            continue;
        return Exchange::Answered;
    }
    return Exchange::Unanswered;
}

bool LoaderRun::send(const QByteArray &command)
{
    m_line.send(command);
    return m_line.usable();
}

LoaderRun::Outcome LoaderRun::notAnswered(Exchange exchange, qint32 unansweredStatus)
{
    if (exchange == Exchange::Stopped || m_setup.stopRequested)
        return Outcome::Stopped;
    return post(exchange == Exchange::PortLost ? qint32(UpgradePortOpenFailed) : unansweredStatus, Outcome::RunEnds);
}

LoaderRun::Outcome LoaderRun::fail(unsigned char reply, std::initializer_list<FailingReply> failures)
{
    for (const FailingReply &failure : failures) {
        if (failure.reply == reply)
            return post(failure.status, Outcome::RunEnds);
    }
    return post(UpgradeUnexpectedReply, Outcome::RunEnds);
}

void LoaderRun::post(qint32 status)
{
    m_info.status = status;
    m_report(m_info);
}

LoaderRun::Outcome LoaderRun::post(qint32 status, Outcome outcome)
{
    post(status);
    return outcome;
}

}  // namespace romflash
