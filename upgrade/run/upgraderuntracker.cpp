/*
 * Turns the statuses of one upgrade run into message box lines, a phase and a final verdict.
 * take() first updates the run's flags from a status, then looks up its row in the meanings table
 * and builds the lines from both. cancel() and giveUp() just mark the run as stopping;
 * UpgradeEnded closes it through finish(). The first ending is kept in reported as soon as it is
 * known, while endedAs stays Running until finish(), so code that may run mid-run reads reported.
 * Nothing leads back from Phase::Ended, so each run needs a tracker of its own.
 */
#include "upgraderuntracker.h"

#include "romflashlimits.h"
#include "upgraderunmeanings.h"
#include "upgradestatus.h"

using namespace UpgradeRunMeanings;

int UpgradeRunTracker::watchdogDefaultMs()
{
    return int(romflash::kLongestStepTimeoutMs) + kWatchdogMarginMs;
}

UpgradeRunTracker::UpgradeRunTracker(const QString &port, bool inBootLoader)
    : port(port)
    , inBootLoaderAtStart(inBootLoader)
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

    // Tests reported, because endedAs is not set until finish() below. A cancel that came too
    // late, after the firmware had started, gives no cancelled line.
    QList<Line> lines;
    // Said before "Exit", after the run's last event, so that no late progress line rewrites them.
    if (status == UpgradeEnded && cancelled && reported != Ending::Started) {
        lines.append({Kind::Ending, Tone::Failure, tr("The upgrade was cancelled")});
        lines.append(adviceLine());
    }
    // Looked up with the flags as they stood before this status: a refused loader version that
    // comes first is still judged as before the loader answered. The image size is already stored,
    // so a row can show it.
    const StatusMeaning *meaning = meaningOf(status, portOpened, loaderEntered);
    if (meaning && meaning->shown)
        lines.append({Kind::Status, meaning->tone, filled(meaning->shown, meaning->fill, port, imageSize)});
    portOpened = portOpened || status == UpgradePortOpened;
    // The loader has answered Enter once its version is known, or once it erases or takes blocks.
    loaderEntered = loaderEntered || status == UpgradeLoaderVersionAccepted || status == UpgradeLoaderVersionRefused
                    || erasing || writing || written;
    const bool ends = meaning && meaning->ending != Ending::Running;
    const QString remedy = ends && meaning->remedy ? filled(meaning->remedy, meaning->fill, port, imageSize) : QString();
    // Must come before adviceLine(): holds() reads reported, and a refusal after
    // UpgradeEraseBegins counts as old firmware kept only once Refused is recorded.
    if (ends)
        endWith(meaning->ending, QString::fromLatin1(meaning->detail), remedy);
    if (ends && meaning->ending != Ending::Started && !meaning->saysWhatToDo) {
        if (!remedy.isEmpty())
            lines.append({Kind::Advice, Tone::Headway, remedy});
        lines.append(adviceLine());
    }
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
    // A run the user has already cancelled keeps that ending and gets no second set of lines.
    if (isOver() || isStopping())
        return {};
    gaveUp = true;
    const bool loaderSilent = why == GiveUp::LoaderSilent;
    // A boot loader that never answered Enter asks the user to look at the gimbal's power.
    const QString remedy = loaderSilent || !loaderEntered
                               ? filled(kNoLoaderAnswered, Fill::Port, port, imageSize)
                               : tr(kCheckTheCable);
    endWith(Ending::NoAnswer,
            loaderSilent ? QStringLiteral("the boot loader did not answer within %1 s").arg(afterMs / 1000.0)
                         : QStringLiteral("the run went %1 s without news").arg(afterMs / 1000),
            remedy);
    // Rounded up to whole seconds, so a short limit never reads as 0 s: 2500 ms gives (2500 + 999)
    // / 1000 = 3, and 400 ms gives 1.
    return {{Kind::Ending, Tone::Failure,
             tr("The upgrade made no headway for %1 s and was cancelled").arg((afterMs + 999) / 1000)},
            {Kind::Advice, Tone::Headway, remedy},
            adviceLine()};
}

UpgradeRunTracker::Holds UpgradeRunTracker::holds() const
{
    // Tested first, since erasing stays set for the rest of the run once it has begun.
    if (written)
        return Holds::NewFirmware;
    // The boot loader refuses an image before it erases anything.
    if (erasing && reported != Ending::Refused)
        return Holds::PartOfNewFirmware;
    return Holds::OldFirmware;
}

bool UpgradeRunTracker::waitsInBootLoader() const
{
    // A started firmware has left the loader, though loaderEntered is still set from earlier in
    // the run.
    if (reported == Ending::Started)
        return false;
    return inBootLoaderAtStart || loaderEntered || holds() != Holds::OldFirmware;
}

QStringList UpgradeRunTracker::nextSteps() const
{
    if (!isOver() || endedAs == Ending::Started)
        return {};
    QStringList steps;
    // A fault reported before the cancel took effect may have left a remedy; it is dropped when
    // the run counts as cancelled.
    if (!reportedRemedy.isEmpty() && endedAs != Ending::Cancelled)
        steps.append(reportedRemedy);
    steps.append(adviceLine().text);
    return steps;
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
    // Before the end this may already name a fault, as an ending can be reported ahead of
    // UpgradeEnded.
    if (endedAs == Ending::Running)
        return reportedDetail;
    QString text = endedAs == Ending::Cancelled ? QStringLiteral("cancelled") : reportedDetail;
    if (endedAs != Ending::Started && holds() != Holds::OldFirmware)
        text += QStringLiteral("; the gimbal's firmware is erased or incomplete: flash it again");
    return text;
}

void UpgradeRunTracker::endWith(Ending ending, const QString &why, const QString &remedy)
{
    if (reported != Ending::Running)
        return;
    reported = ending;
    reportedDetail = why;
    reportedRemedy = remedy;
}

// Settles endedAs. A cancel outranks a reported fault but not a started firmware; a run that ends
// with nothing reported becomes Failed.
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
    Left left = Left::InFirmware;
    switch (holds()) {
    case Holds::OldFirmware:
        // Checked before loaderEntered, which is also set once such a loader answers: a gimbal
        // that began the run in its loader has no whole firmware to go back to.
        if (inBootLoaderAtStart)
            left = Left::InLoaderWithoutFirmware;
        else if (loaderEntered)
            left = Left::InLoaderWithFirmware;
        break;
    case Holds::PartOfNewFirmware:
        left = Left::PartlyWritten;
        break;
    case Holds::NewFirmware:
        left = Left::WrittenNotStarted;
        break;
    }
    return {Kind::Advice, Tone::Headway, adviceFor(left)};
}
