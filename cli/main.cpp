// lumk4r-cli: the gimbal's ports, state, parameter backups and firmware upgrades from a shell or
// a script, on the device layer and the Romflash library, without windows.

#include "clioptions.h"
#include "cliprogram.h"
#include "lumk4rversion.h"
#include "portsource.h"
#include "supportlog.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VELKO"));
    QCoreApplication::setApplicationName(QStringLiteral("lumk4r-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMK4R_VERSION));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Standard error is for the command's own errors: the link's log lines, its debug texts
    // among them, go there only with --verbose or QT_LOGGING_RULES. No log file is kept.
    SupportLog::install(QString(), SupportLog::echoFor(CliOptions::parse(arguments).verbose));

    // The link's port list: the system's ports and the device paths of LUMK4R_PORTS.
    return CliProgram::run(arguments, &PortSources::systemPorts);
}
