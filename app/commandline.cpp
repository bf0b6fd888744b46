/*
 * Recognises the program's own switches in a plain argument list and holds the texts that answer
 * them, so nothing here needs an application object. ProgramQuestion tells which question was
 * asked and later gives the answer; this code hands it the help and version texts. The caller gets
 * a Request from request() first and passes it to answer().
 */
#include "commandline.h"

#include "lumk4rversion.h"

namespace CommandLine {

Request request(const QStringList &arguments)
{
    return ProgramQuestion::request(arguments);
}

bool verbose(const QStringList &arguments)
{
    // The search starts after the program's name: {"lumk4r", "--verbose"} gives 1, and a list
    // without the switch gives -1.
    return arguments.indexOf(QLatin1String("--verbose"), 1) > 0;
}

QString versionText()
{
    // LUMK4R_VERSION must be a string literal, as the compiler joins it with its neighbours.
    return QStringLiteral("LUM K-4R " LUMK4R_VERSION "\n");
}

QString helpText()
{
    return QStringLiteral(
        "Usage: lumk4r [Qt options]\n"
        "\n"
        "LUM K-4R, the configuration assistant for the LUM K-4R three-axis camera gimbal.\n"
        "Connect the gimbal through a USB serial adapter, pick its port in the tool bar and\n"
        "press \"Connect\".\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  --version      show the version and exit\n"
        "  --verbose      write the support log's messages to standard error as well\n"
        "\n"
        "Every other argument goes to Qt unchanged, for example -platform offscreen,\n"
        "-style Fusion or -display :1.\n"
        "\n"
        "Environment:\n"
        "  LUMK4R_PORTS   more serial devices for the port list, separated by colons\n"
        "\n"
        "Serial ports: on Linux the user needs to be in the \"dialout\" group to open a USB\n"
        "serial adapter: sudo adduser $USER dialout, then log out and in again.\n"
        "\n"
        "Settings: sys.ini beside the program; for an installed program, in the user's\n"
        "configuration folder (~/.config/VELKO/LUM K-4R/sys.ini).\n"
        "\n"
        "Log: ~/.local/share/VELKO/LUM K-4R/logs/lumk4r.log; QT_LOGGING_RULES, or\n"
        "--verbose, shows its messages on standard error too.\n");
}

int answer(Request request)
{
    return ProgramQuestion::answer(request, helpText(), versionText());
}

} // namespace CommandLine
