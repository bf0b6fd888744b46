#pragma once

// lumk4r-cli provision: sets up a batch of gimbals at once, each from its backup to the last
// comparison with the parameter file (ProvisionSteps), with a progress line for each step of
// each gimbal, a summary table at the end and, with --report, one row per gimbal in a file.
// The exit code is the worst of the gimbals', as for flash. The workers are this program itself
// (QCoreApplication::applicationFilePath()), so only lumk4r-cli runs a provision of several.

#include "clioptions.h"
#include "exitcodes.h"

#include <QStringList>

namespace ProvisionCommand {

// `ports`: those given, or for --all-ports the port list.
ExitCode run(const CliOptions &options, const QStringList &ports);

} // namespace ProvisionCommand
