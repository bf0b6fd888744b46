#pragma once

// What one firmware upgrade means for the user, decided once for the upgrade page, the command
// line and the support log: the library's statuses, a cancel and a run given up on go in; the
// run's phase, its progress, how it ended, what the gimbal holds and what to do next come out.
// No widgets, no timers and no port: the front ends keep those and hand their events in.

#include <QCoreApplication>
#include <QList>
#include <QString>

class UpgradeRunTracker
{
    Q_DECLARE_TR_FUNCTIONS(UpgradeRunTracker)

public:
    // Beyond the longest step, the room a run is left without an event before it is given up on.
    static constexpr int kWatchdogMarginMs = 5000;
    // With no event from the library for this long, a run is taken as hung: longer than any step
    // of a run may go without one.
    static int watchdogDefaultMs();

    enum class Phase {
        OpeningPort,
        WaitingForLoader,
        CheckingImage,
        Erasing,
        Writing,
        StartingFirmware,
        Cancelling,
        Ended,
    };

    // How the run ended; Running until its status 1.
    enum class Ending {
        Running,
        Started,    // the image is in the flash and the gimbal started it
        Failed,     // the gimbal or its boot loader reported a fault part way
        BadFile,    // the library refused the file; nothing was written
        PortError,  // the port would not open, or the line failed during the run
        NoAnswer,   // the boot loader did not answer, or the start was not confirmed
        Refused,    // the boot loader refused the image before erasing: another device, loader or size
        Cancelled,  // the user stopped the run
    };

    // What the gimbal's flash holds, by how far the run got.
    enum class Holds {
        OldFirmware,        // nothing was erased
        PartOfNewFirmware,  // erasing has begun: the old firmware is gone, the new one is not complete
        NewFirmware,        // every block and the application head are in the flash
    };

    enum class Tone { Headway, Failure };
    enum class Kind {
        Status,  // the line of the status itself
        Ending,  // how the run as a whole ends: cancelled, given up on
        Advice,  // what the gimbal is left with and what the user does next
    };
    // A line for the upgrade page's message box, translated, plain text.
    struct Line {
        Kind kind;
        Tone tone;
        QString text;
        bool operator==(const Line &other) const
        {
            return kind == other.kind && tone == other.tone && text == other.text;
        }
    };

    // Why a front end gave up on a run that still goes on.
    enum class GiveUp {
        Silent,         // no event for the watchdog's interval
        LoaderSilent,   // the boot loader did not answer Enter within the user's limit
    };

    // `port` as the port list shows it, for the lines about the port. `inBootLoader`: the gimbal
    // already waited in its boot loader, without a whole firmware, when the run started.
    explicit UpgradeRunTracker(const QString &port = QString(), bool inBootLoader = false);

    // One status of the library; `value` is the percent with UpgradeProgress and the image's
    // bytes with UpgradeImageSizeKnown. Gives the lines the message box shows for it; none for
    // progress, whose line the page writes itself.
    QList<Line> take(qint32 status, qint32 value = 0);
    // The user asked the run to stop; its status 1 still comes and ends it.
    void cancel();
    // The front end stops a run that went `afterMs` without headway; its status 1 still comes.
    // Gives what the message box shows, nothing when the run was already stopping.
    QList<Line> giveUp(GiveUp why, int afterMs);

    Phase phase() const { return current; }
    int percent() const { return progressPercent; }
    qint64 imageBytes() const { return imageSize; }
    // Blocks are going out: rate and time left mean something.
    bool isWriting() const { return writing; }
    bool isOver() const { return current == Phase::Ended; }
    bool isCancelled() const { return cancelled; }
    // Asked to stop, by the user or by a front end that gave up.
    bool isStopping() const { return cancelled || gaveUp; }
    Ending ending() const { return endedAs; }
    Holds holds() const;
    // The gimbal's boot loader holds it: its firmware does not run until the gimbal is upgraded
    // or, with a whole firmware in its flash, switched off and on.
    bool waitsInBootLoader() const;
    // What the gimbal is left with if the run ends now, and what the user does next.
    Line advice() const { return adviceLine(); }
    // After a run that did not start the new firmware: what went wrong asks of the user, when it
    // asks anything, and what the gimbal is left with and what to do next. The same words as the
    // message box's, for the command line.
    QStringList nextSteps() const;

    // For the command line and its scripts, in English: the phase while the run goes, and how it
    // ended with what that leaves the gimbal with.
    static QString phaseName(Phase phase);
    QString detail() const;

private:
    void endWith(Ending ending, const QString &detail, const QString &remedy = QString());
    void finish();
    Line adviceLine() const;

    QString port;
    Phase current = Phase::OpeningPort;
    int progressPercent = 0;
    qint64 imageSize = 0;
    bool writing = false;
    bool portOpened = false;
    bool inBootLoaderAtStart = false;
    // The boot loader answered Enter: it holds the gimbal until a flash starts the firmware or the
    // gimbal is switched off and on.
    bool loaderEntered = false;
    bool erasing = false;
    bool written = false;
    bool cancelled = false;
    bool gaveUp = false;
    // The first ending reported wins: what followed it came of it.
    Ending endedAs = Ending::Running;
    Ending reported = Ending::Running;
    QString reportedDetail;
    QString reportedRemedy;
};
