#pragma once

// What the support log keeps of each firmware upgrade: how it started, every status the library
// reported with the line the user saw, and a cancel or a run that fell silent.

#include <QString>

class UpgradeEvent;

namespace UpgradeRunLog {

void started(const QString &port, const QString &firmwareFile, quint8 firmwareVersionBefore);
// With the status's line as the user read it, without its colour; empty when it has none.
// Progress events are left out: the statuses around them say how far the run got.
void status(const UpgradeEvent &event, const QString &shown);
void cancelled();
void silent(int forMs);

} // namespace UpgradeRunLog
