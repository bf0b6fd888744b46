/*
 * Turns a command line into an exit code. run() parses the arguments, settles help, version and
 * usage errors itself, installs the language, then hands the options to one command whose result
 * becomes the return value. The port lister is called only for the ports command and for flash and
 * provision with --all-ports; the other commands run without it.
 */
#include "cliprogram.h"

#include "cliconsole.h"
#include "clilanguage.h"
#include "clioptions.h"
#include "exitcodes.h"
#include "flashcommand.h"
#include "gimbalcommands.h"
#include "linkcommands.h"
#include "portdescription.h"
#include "portidentity.h"
#include "provisioncommand.h"
#include "settingcommands.h"

namespace CliProgram {

int run(const QStringList &arguments, const PortLister &ports)
{
    const CliOptions options = CliOptions::parse(arguments);
    // Help and version are answered before the parse error is looked at, so --help still works on
    // a line that is otherwise wrong.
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

    // Must come before the command, which may print translated text. A problem here is only
    // reported: the command still runs and its exit code is unaffected.
    const QString languageProblem = CliLanguage::install(options.language);
    if (!languageProblem.isEmpty())
        CliConsole::err(QStringLiteral("lumk4r-cli: %1; the names stay in English\n").arg(languageProblem));

    // Stays Usage when the line names no command (Command::None).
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
        // With --all-ports the list is narrowed by adaptersAndPaths() and may come out empty;
        // FlashCommand::run() refuses an empty list as a port error.
        code = FlashCommand::run(options, options.allPorts ? adaptersAndPaths(describePorts(ports())) : options.ports);
        break;
    case CliOptions::Command::Save:
        code = GimbalCommands::save(options);
        break;
    case CliOptions::Command::Get:
        code = SettingCommands::get(options);
        break;
    case CliOptions::Command::Set:
        code = SettingCommands::set(options);
        break;
    case CliOptions::Command::Verify:
        code = SettingCommands::verify(options);
        break;
    case CliOptions::Command::Calibrate:
        code = GimbalCommands::calibrate(options);
        break;
    case CliOptions::Command::Run:
        code = GimbalCommands::run(options);
        break;
    case CliOptions::Command::Stop:
        code = GimbalCommands::stop(options);
        break;
    case CliOptions::Command::Provision:
        code = ProvisionCommand::run(options, options.allPorts ? adaptersAndPaths(describePorts(ports())) : options.ports);
        break;
    case CliOptions::Command::None:
        break;
    }
    return int(code);
}

} // namespace CliProgram
