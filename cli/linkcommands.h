#pragma once

// The commands of lumk4r-cli that talk to the gimbal over its link, and the port list.

#include "clioptions.h"
#include "exitcodes.h"

namespace LinkCommands {

ExitCode ports(const CliOptions &options);
ExitCode info(const CliOptions &options);
ExitCode backup(const CliOptions &options);
ExitCode restore(const CliOptions &options);

} // namespace LinkCommands
