#pragma once

// The tables the run tracker reads: what each status of the library means for the user, what a
// fault asks of them, and what each place a run may leave the gimbal in tells them to do. A new
// status is one row here.

#include "upgraderuntracker.h"

#include <QString>

namespace UpgradeRunMeanings {

// When in a run a row holds: some statuses mean another thing once the port has opened or the
// boot loader has answered.
enum class When { Always, BeforePortOpened, AfterPortOpened, BeforeLoader, InLoader };

// What a row's texts are filled with, those of them that hold %1: %1 the port, or %1 the image's
// bytes and %2 the largest image the gimbal takes.
enum class Fill { Nothing, Port, Sizes };

// What a status of the library means: the message box's line for it (none for a status the user
// is not told about), whether the run ends with it and how, the command line's words for that
// ending, and what the fault asks of the user besides what the gimbal is left with.
struct StatusMeaning {
    qint32 status;
    When when;
    UpgradeRunTracker::Tone tone;
    const char *shown;
    UpgradeRunTracker::Ending ending;  // Running: the run goes on
    const char *detail;
    const char *remedy;
    Fill fill = Fill::Nothing;
    // The line says itself what the user does next, so no advice follows it.
    bool saysWhatToDo = false;
};

// Where a run leaves the gimbal, which decides what the user does next.
enum class Left { InFirmware, InLoaderWithFirmware, InLoaderWithoutFirmware, PartlyWritten, WrittenNotStarted };

// Said when the line, the cable or the gimbal's power is at fault.
extern const char *const kCheckTheCable;
// Said when no boot loader ever answered: the gimbal may be off, or its firmware deaf to the line.
extern const char *const kNoLoaderAnswered;

// The row of a status at this point of a run; null for a status the table does not hold.
const StatusMeaning *meaningOf(qint32 status, bool portOpened, bool loaderEntered);
// What the user is told to do with the gimbal left so, translated.
QString adviceFor(Left left);
// A row's text translated and filled in.
QString filled(const char *text, Fill fill, const QString &port, qint64 imageBytes);

} // namespace UpgradeRunMeanings
