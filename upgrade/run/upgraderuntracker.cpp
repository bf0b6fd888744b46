#include "upgraderuntracker.h"

#include "romflashlimits.h"
#include "upgradestatus.h"

#include <algorithm>
#include <iterator>

namespace {

using Ending = UpgradeRunTracker::Ending;
using Tone = UpgradeRunTracker::Tone;

// What a status of the library means: the message box's line for it (none for a status the user
// is not told about), whether the run ends with it and how, and the command line's words for
// that ending.
struct StatusMeaning {
    qint32 status;
    Tone tone;
    const char *shown;
    Ending ending;  // Running: the run goes on
    const char *detail;
    // The line says itself what the user does next, so no advice follows it.
    bool saysWhatToDo = false;
};

const StatusMeaning kMeanings[] = {
    {UpgradeEnded, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Exit"), Ending::Running, nullptr},
    {UpgradeUnexpectedReply, Tone::Failure, nullptr, Ending::Failed, "the boot loader gave an unexpected reply"},
    {UpgradePortOpened, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "%1 open OK"), Ending::Running, nullptr},
    {UpgradePortOpenFailed, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "%1 open error"), Ending::PortError,
     "the port cannot be opened"},
    {UpgradeLoaderVersionRefused, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Version Error"),
     Ending::Refused, "the boot loader's version is not the one this firmware needs"},
    {UpgradeBadCommandCrcRepeated, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Send Check Error"),
     Ending::Running, nullptr},
    {UpgradeBrokenReplyRepeated, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Recv Check Error"),
     Ending::Running, nullptr},
    {UpgradeImageSizeNotMultipleOf16, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File Error"),
     Ending::BadFile, "the image is empty or its size is not a multiple of 16 bytes"},
    {UpgradeFileOpened, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File open OK"), Ending::Running,
     nullptr},
    {UpgradeFileOpenFailed, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File Open Error"),
     Ending::BadFile, "the firmware file cannot be opened"},
    {UpgradeEraseFailed, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Erase Error"), Ending::Failed,
     "erasing the flash failed"},
    {UpgradeImageTooLarge, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File Size Error"),
     Ending::Refused, "the image is too large for the gimbal"},
    {UpgradePacketLengthError, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Length Error"),
     Ending::Failed, "the boot loader reported a packet length error"},
    {UpgradeDownloadBegins, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Upgrading now, please wait..."),
     Ending::Running, nullptr},
    {UpgradeDownloadDone, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Upgraded OK"), Ending::Running,
     nullptr},
    {UpgradePacketAddressError, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Address Error"),
     Ending::Failed, "the boot loader reported a packet address error"},
    {UpgradeProgrammingFailed, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Flash Error"), Ending::Failed,
     "programming the flash failed"},
    {UpgradeAppHeadFailed, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Head Error"), Ending::Failed,
     "writing the application head failed"},
    {UpgradeAppStarted, Tone::Headway, nullptr, Ending::Started, "flashed and started"},
    {UpgradeAppStartFailed, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Go to App Error"),
     Ending::Failed, "starting the new firmware failed"},
    {UpgradeWrongDevice, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "Device Error, please check module connection"), Ending::Refused,
     "the file is not meant for this gimbal"},
    {UpgradeStateError, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "State Error"), Ending::Failed,
     "the boot loader reported a state error"},
    {UpgradeAppStartUnconfirmed, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "Firmware written; the gimbal did not confirm that it started — power it off and on"),
     Ending::NoAnswer,
     "every block was written, but the start of the new firmware was not confirmed; switch the gimbal off and on",
     true},
    {UpgradeLoaderNotAnswering, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "The gimbal stopped answering"),
     Ending::NoAnswer, "the boot loader stopped answering"},
};

const StatusMeaning *meaningOf(qint32 status)
{
    const auto found = std::find_if(std::begin(kMeanings), std::end(kMeanings),
                                    [status](const StatusMeaning &meaning) { return meaning.status == status; });
    return found == std::end(kMeanings) ? nullptr : found;
}

bool namesThePort(qint32 status)
{
    return status == UpgradePortOpened || status == UpgradePortOpenFailed;
}

} // namespace

int UpgradeRunTracker::watchdogDefaultMs()
{
    return int(romflash::kLongestStepTimeoutMs) + kWatchdogMarginMs;
}

UpgradeRunTracker::UpgradeRunTracker(const QString &port)
    : port(port)
{
}

QList<UpgradeRunTracker::Line> UpgradeRunTracker::take(qint32 status, qint32 value)
{
    if (isOver())
        return {};
    switch (status) {
    case UpgradeWaitingForLoader:
        current = Phase::WaitingForLoader;
        break;
    case UpgradeLoaderVersionAccepted:
        current = Phase::CheckingImage;
        break;
    case UpgradeImageSizeKnown:
        imageSize = value;
        break;
    case UpgradeEraseBegins:
        current = Phase::Erasing;
        erasing = true;
        break;
    case UpgradeDownloadBegins:
        current = Phase::Writing;
        writing = true;
        break;
    case UpgradeProgress:
        progressPercent = value;
        return {};
    case UpgradeDownloadDone:
        current = Phase::StartingFirmware;
        progressPercent = 100;
        break;
    case UpgradeAppHeadWritten:
        written = true;
        break;
    default:
        break;
    }

    QList<Line> lines;
    // Said before "Exit", after the run's last event, so that no late progress line rewrites them.
    if (status == UpgradeEnded && cancelled && reported != Ending::Started) {
        lines.append({Kind::Ending, Tone::Failure, tr("The upgrade was cancelled")});
        lines.append(adviceLine());
    }
    const StatusMeaning *meaning = meaningOf(status);
    // A port that opened and then failed was lost during the run, not refused.
    const bool lost = status == UpgradePortOpenFailed && portOpened;
    if (lost)
        lines.append({Kind::Status, Tone::Failure, tr("The connection through %1 was lost").arg(port)});
    else if (meaning && meaning->shown)
        lines.append({Kind::Status, meaning->tone,
                      namesThePort(status) ? tr(meaning->shown).arg(port) : tr(meaning->shown)});
    portOpened = portOpened || status == UpgradePortOpened;
    if (meaning && meaning->ending != Ending::Running)
        endWith(meaning->ending, lost ? QStringLiteral("the line failed during the run")
                                      : QString::fromLatin1(meaning->detail));
    if (status == UpgradeWrongDevice)
        lines.append({Kind::Advice, Tone::Headway,
                      tr("The boot loader refused this image: the file may be for another device. Choose the "
                         "firmware made for the LUM K-4R.")});
    if (meaning && meaning->ending != Ending::Running && meaning->ending != Ending::Started
        && !meaning->saysWhatToDo)
        lines.append(adviceLine());
    if (status == UpgradeEnded)
        finish();
    return lines;
}

void UpgradeRunTracker::cancel()
{
    if (isOver() || cancelled)
        return;
    cancelled = true;
    current = Phase::Cancelling;
}

QList<UpgradeRunTracker::Line> UpgradeRunTracker::giveUp(GiveUp why, int afterMs)
{
    if (isOver() || isStopping())
        return {};
    gaveUp = true;
    endWith(Ending::NoAnswer, why == GiveUp::Silent
                                  ? QStringLiteral("the run went %1 s without news").arg(afterMs / 1000)
                                  : QStringLiteral("the boot loader did not answer within %1 s").arg(afterMs / 1000.0));
    return {{Kind::Ending, Tone::Failure,
             tr("The upgrade made no headway for %1 s and was cancelled").arg((afterMs + 999) / 1000)},
            adviceLine()};
}

UpgradeRunTracker::Holds UpgradeRunTracker::holds() const
{
    if (written)
        return Holds::NewFirmware;
    // The boot loader refuses an image before it erases anything.
    if (erasing && reported != Ending::Refused)
        return Holds::PartOfNewFirmware;
    return Holds::OldFirmware;
}

QString UpgradeRunTracker::phaseName(Phase phase)
{
    switch (phase) {
    case Phase::OpeningPort:
        return QStringLiteral("opening the port");
    case Phase::WaitingForLoader:
        return QStringLiteral("waiting for the loader");
    case Phase::CheckingImage:
        return QStringLiteral("checking the image");
    case Phase::Erasing:
        return QStringLiteral("erasing");
    case Phase::Writing:
        return QStringLiteral("writing");
    case Phase::StartingFirmware:
        return QStringLiteral("starting the firmware");
    case Phase::Cancelling:
        return QStringLiteral("cancelling");
    case Phase::Ended:
        return QStringLiteral("ended");
    }
    return {};
}

QString UpgradeRunTracker::detail() const
{
    if (endedAs == Ending::Running)
        return reportedDetail;
    QString text = endedAs == Ending::Cancelled ? QStringLiteral("cancelled") : reportedDetail;
    if (endedAs != Ending::Started && holds() != Holds::OldFirmware)
        text += QStringLiteral("; the gimbal's firmware is erased or incomplete: flash it again");
    return text;
}

void UpgradeRunTracker::endWith(Ending ending, const QString &why)
{
    if (reported != Ending::Running)
        return;
    reported = ending;
    reportedDetail = why;
}

void UpgradeRunTracker::finish()
{
    current = Phase::Ended;
    writing = false;
    if (cancelled && reported != Ending::Started)
        endedAs = Ending::Cancelled;
    else if (reported == Ending::Running)
        endWith(Ending::Failed, QStringLiteral("the run ended without starting the new firmware"));
    if (endedAs != Ending::Cancelled)
        endedAs = reported;
}

UpgradeRunTracker::Line UpgradeRunTracker::adviceLine() const
{
    QString text;
    switch (holds()) {
    case Holds::OldFirmware:
        text = tr("The gimbal's firmware has not been changed. Check the connection and the file, then start the "
                  "upgrade again.");
        break;
    case Holds::PartOfNewFirmware:
        text = tr("The new firmware is only partly written and the gimbal waits in its boot loader. Start the "
                  "upgrade again; if the gimbal does not answer, power it off and on first.");
        break;
    case Holds::NewFirmware:
        text = tr("The new firmware is written but the gimbal has not started it. Power it off and on; if it does "
                  "not start, upgrade again.");
        break;
    }
    return {Kind::Advice, Tone::Headway, text};
}
