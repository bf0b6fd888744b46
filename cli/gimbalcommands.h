#pragma once

// The tool bar's and the tools page's commands from lumk4r-cli: save the parameters to the
// gimbal's flash, calibrate its angles or its sensors, run and stop it. Each waits for the
// gimbal's answer or its limit.

#include "clioptions.h"
#include "exitcodes.h"

namespace GimbalCommands {

// How long a calibration may take before it counts as unanswered, unless --timeout says.
constexpr int kCalibrationLimitMs = 30000;

ExitCode save(const CliOptions &options);
ExitCode calibrate(const CliOptions &options);
ExitCode run(const CliOptions &options);
ExitCode stop(const CliOptions &options);

// The warning the tools page asks the user to confirm before a sensor calibration, in the
// language installed.
QString sensorCalibrationWarning();

} // namespace GimbalCommands
