#include "provisioncommand.h"

namespace ProvisionCommand {

ExitCode run(const CliOptions &, const QStringList &)
{
    return ExitCode::Usage;
}

} // namespace ProvisionCommand
