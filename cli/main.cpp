// lumk4r-cli: the gimbal's ports, state, parameter backups and firmware upgrades from a shell or
// a script, on the device layer and the Romflash library, without windows.

#include "cliprogram.h"
#include "lumk4rversion.h"
#include "portsource.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VELKO"));
    QCoreApplication::setApplicationName(QStringLiteral("lumk4r-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMK4R_VERSION));
    // The link's own debug texts are for the program's developers; QT_LOGGING_RULES brings them
    // back.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    // The link's port list: the system's ports and the device paths of LUMK4R_PORTS.
    return CliProgram::run(QCoreApplication::arguments().mid(1), &PortSources::systemPorts);
}
