#pragma once

// The gimbal's settings one by one from lumk4r-cli: get prints them, set changes some, verify
// compares them with a parameter file. Each parameter is named by its file key and by what the
// basic settings page calls it; the values are those the page shows.

#include "clioptions.h"
#include "exitcodes.h"

namespace SettingCommands {

ExitCode get(const CliOptions &options);
ExitCode set(const CliOptions &options);
ExitCode verify(const CliOptions &options);

} // namespace SettingCommands
