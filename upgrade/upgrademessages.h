#pragma once

// What the upgrade page's message box says for each status of a firmware upgrade.

#include "firmwarefile.h"

#include <QString>

namespace UpgradeMessages {

// The translation context of every text of the upgrade page.
inline constexpr char kContext[] = "updatesettingpage";

// The line for a status, as rich text: a small heading, black for headway and success, red for
// a failure. `port` is the port as the port list shows it, for the port's own statuses. Empty
// for the statuses the user is not told about and for progress, whose line the page rewrites
// in place.
QString statusLine(qint32 status, const QString &port);

// The progress line, plain text.
QString progressLine(qint32 percent);

// How far a run got, which decides what its failure means for the gimbal.
enum class Reached {
    NothingErased,  // the gimbal still holds its old firmware
    Erasing,        // erasing has begun: the old firmware is gone, the new one is not complete
    Written,        // every block and the application head are in the flash
};

// Whether a run that posts `status` ends having failed: the gimbal did not start the new firmware.
bool endsInFailure(qint32 status);
// The line for status 4 when the port had been open: the line failed during the run.
QString portLostLine(const QString &port);
// What a failed run leaves the gimbal with and what the user does next, as rich text.
QString adviceLine(Reached reached);
// The line when the page gave up on a run that went silent for `seconds`.
QString watchdogLine(int seconds);

// Why a firmware file was refused before the gimbal was touched, as rich text; `file` as the
// user chose it. Empty for a missing file, which has the page's own plain line.
QString firmwareRefusedLine(const FirmwareFile::Problem &problem, const QString &file);
// That a refused file left the gimbal and its connection alone.
QString untouchedLine();
// After status 31: what the boot loader's refusal of the image most likely means.
QString wrongDeviceLine();
// The user cancelled the run.
QString cancelledLine();
// After a run that started the new firmware: the link reconnects to read it.
QString reconnectingLine();
// The firmware version the gimbal reports after the upgrade; `version` as the page shows it.
QString newVersionLine(const QString &version);

} // namespace UpgradeMessages
