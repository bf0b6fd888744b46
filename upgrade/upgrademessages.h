#pragma once

// How the upgrade page's message box writes its lines: the run's lines as its tracker gives them,
// and the page's own about the file, the progress and the gimbal after a run.

#include "firmwarefile.h"
#include "upgraderuntracker.h"

#include <QString>

namespace UpgradeMessages {

// The translation context of the page's own texts.
inline constexpr char kContext[] = "updatesettingpage";

// A line of the run, as rich text: a small heading, black for headway and success, red for a
// failure.
QString richLine(const UpgradeRunTracker::Line &line);

// The progress line, plain text.
QString progressLine(qint32 percent);

// Why a firmware file was refused before the gimbal was touched, as rich text; `file` as the
// user chose it. Empty for a missing file, which has the page's own plain line.
QString firmwareRefusedLine(const FirmwareFile::Problem &problem, const QString &file);
// That a refused file left the gimbal and its connection alone.
QString untouchedLine();
// After a run that started the new firmware: the link reconnects to read it.
QString reconnectingLine();
// The firmware version the gimbal reports after the upgrade; `version` as the page shows it.
QString newVersionLine(const QString &version);

// Without an updater beside the program: updates come with the system's packages, through the
// software centre when one opened at the program's page, otherwise through the package manager.
QString packageManagerLine();
QString softwareCentreOpenedLine();
QString noSoftwareCentreLine();

} // namespace UpgradeMessages
