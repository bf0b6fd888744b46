#pragma once

// lumk4r-cli provision: sets up a batch of gimbals at once, each from backup to verify.

#include "clioptions.h"
#include "exitcodes.h"

#include <QStringList>

namespace ProvisionCommand {

ExitCode run(const CliOptions &options, const QStringList &ports);

} // namespace ProvisionCommand
