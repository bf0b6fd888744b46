#pragma once

// The commands of lumk4r-cli that talk to the gimbal over its link, and the port list.

#include "clioptions.h"
#include "exitcodes.h"

#include <QStringList>

namespace LinkCommands {

// `names`: the port list.
ExitCode ports(const CliOptions &options, const QStringList &names);
ExitCode info(const CliOptions &options);
ExitCode backup(const CliOptions &options);
ExitCode restore(const CliOptions &options);

} // namespace LinkCommands
