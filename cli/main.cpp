// lumk4r-cli: the gimbal's ports, state, parameter backups and firmware upgrades from a shell or
// a script, on the device layer and the Romflash library, without windows.

#include "cliconsole.h"
#include "clioptions.h"
#include "exitcodes.h"
#include "flashcommand.h"
#include "linkcommands.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The link's own debug texts are for the program's developers; QT_LOGGING_RULES brings them
    // back.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QCoreApplication::setOrganizationName(QStringLiteral("VELKO"));
    QCoreApplication::setApplicationName(QStringLiteral("lumk4r-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMK4R_VERSION));

    const CliOptions options = CliOptions::parse(QCoreApplication::arguments().mid(1));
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

    ExitCode code = ExitCode::Usage;
    switch (options.command) {
    case CliOptions::Command::Ports:
        code = LinkCommands::ports(options);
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
        code = FlashCommand::run(options);
        break;
    case CliOptions::Command::None:
        break;
    }
    return int(code);
}
