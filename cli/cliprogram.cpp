#include "cliprogram.h"

#include "cliconsole.h"
#include "clioptions.h"
#include "exitcodes.h"
#include "flashcommand.h"
#include "linkcommands.h"
#include "portdescription.h"
#include "portidentity.h"

namespace CliProgram {

int run(const QStringList &arguments, const PortLister &ports)
{
    const CliOptions options = CliOptions::parse(arguments);
    if (options.help) {
        CliConsole::out(CliOptions::helpText());
        return int(ExitCode::Success);
    }
    if (options.version) {
        CliConsole::out(CliOptions::versionText());
        return int(ExitCode::Success);
    }
    if (!options.error.isEmpty()) {
        CliConsole::err(QStringLiteral("lumk4r-cli: %1\nTry 'lumk4r-cli --help'.\n").arg(options.error));
        return int(ExitCode::Usage);
    }
    // Two runs on one line garble each other's frames: a device is given once, by any name.
    if (const auto same = PortIdentity::firstSameDevice(options.ports)) {
        CliConsole::err(QStringLiteral("lumk4r-cli: %1 and %2 are the same device; give it once\n"
                                       "Try 'lumk4r-cli --help'.\n")
                            .arg(same->first, same->second));
        return int(ExitCode::Usage);
    }

    ExitCode code = ExitCode::Usage;
    switch (options.command) {
    case CliOptions::Command::Ports:
        code = LinkCommands::ports(options, ports());
        break;
    case CliOptions::Command::Info:
        code = LinkCommands::info(options);
        break;
    case CliOptions::Command::Backup:
        code = LinkCommands::backup(options);
        break;
    case CliOptions::Command::Restore:
        code = LinkCommands::restore(options);
        break;
    case CliOptions::Command::Flash:
        code = FlashCommand::run(options, options.allPorts ? adaptersAndPaths(describePorts(ports())) : options.ports);
        break;
    case CliOptions::Command::None:
        break;
    }
    return int(code);
}

} // namespace CliProgram
