#pragma once

// One gimbal's provision, step by step in this process: a backup of its parameters when its
// application answers, the flash, the wait until the new firmware answers, the parameter file
// written and read back, the save to its flash and a last comparison with the file. A step that
// does not end well ends the provision there. Ctrl+C stops it at the next safe point: between
// steps, the flash's own cancel, never half way through writing the parameter block.

#include "provisionrow.h"

#include <QString>

#include <functional>

namespace ProvisionSteps {

// How long the new firmware may take to answer after the flash, unless --timeout says.
constexpr int kNewFirmwareLimitMs = 15000;
// Progress lines report the flash in steps of this many percent.
constexpr int kFlashStepPercent = 10;

struct Setup {
    QString port;
    QString firmware;
    QString parameters;
    QString backupFolder;
    int answerLimitMs = 0;       // each wait for the application's answers
    int newFirmwareLimitMs = kNewFirmwareLimitMs;
};

// `progress` gets one line for each step and each tenth of the flash, without the port.
ProvisionRow run(const Setup &setup, const std::function<void(const QString &)> &progress);

} // namespace ProvisionSteps
