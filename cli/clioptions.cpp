#include "clioptions.h"

#include "exitcodes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

struct CommandName {
    const char *name;
    CliOptions::Command command;
    bool takesFile;
};

const CommandName kCommands[] = {
    {"ports", CliOptions::Command::Ports, false},   {"info", CliOptions::Command::Info, false},
    {"backup", CliOptions::Command::Backup, true},  {"restore", CliOptions::Command::Restore, true},
    {"flash", CliOptions::Command::Flash, true},
};

} // namespace

CliOptions CliOptions::parse(const QStringList &arguments)
{
    CliOptions options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption version({"v", "version"}, "version");
    const QCommandLineOption port({"p", "port"}, "port", "PORT");
    const QCommandLineOption allPorts("all-ports", "all ports");
    const QCommandLineOption json("json", "json");
    const QCommandLineOption timeout("timeout", "timeout", "SECONDS");
    const QCommandLineOption verbose("verbose", "verbose");
    parser.addOptions({help, version, port, allPorts, json, timeout, verbose});
    if (!parser.parse(QStringList{QStringLiteral("lumk4r-cli")} + arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.verbose = parser.isSet(verbose);
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (options.help || options.version)
        return options;

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        options.error = QStringLiteral("no command given");
        return options;
    }
    const CommandName *command = nullptr;
    for (const CommandName &c : kCommands) {
        if (positional.first() == QLatin1String(c.name))
            command = &c;
    }
    if (!command) {
        options.error = QStringLiteral("unknown command \"%1\"").arg(positional.first());
        return options;
    }
    options.command = command->command;
    const int expected = command->takesFile ? 2 : 1;
    if (positional.size() != expected) {
        options.error = command->takesFile ? QStringLiteral("%1 takes one FILE").arg(command->name)
                                           : QStringLiteral("%1 takes no FILE").arg(command->name);
        return options;
    }
    if (command->takesFile)
        options.file = positional.at(1);

    options.json = parser.isSet(json);
    options.allPorts = parser.isSet(allPorts);
    for (const QString &name : parser.values(port)) {
        if (name.isEmpty()) {
            options.error = QStringLiteral("--port needs a name");
            return options;
        }
        if (options.ports.contains(name)) {
            options.error = QStringLiteral("port %1 is given twice").arg(name);
            return options;
        }
        options.ports.append(name);
    }
    if (parser.isSet(timeout)) {
        bool ok = false;
        options.timeoutS = parser.value(timeout).toDouble(&ok);
        if (!ok || options.timeoutS <= 0) {
            options.error = QStringLiteral("--timeout needs a number of seconds above 0");
            return options;
        }
    }

    const bool needsPort = options.command != Command::Ports;
    if (!needsPort && (options.allPorts || !options.ports.isEmpty()))
        options.error = QStringLiteral("ports takes no --port");
    else if (needsPort && options.allPorts && !options.ports.isEmpty())
        options.error = QStringLiteral("give --port or --all-ports, not both");
    else if (needsPort && !options.allPorts && options.ports.isEmpty())
        options.error = QStringLiteral("%1 needs --port").arg(command->name);
    else if (options.command != Command::Flash && (options.allPorts || options.ports.size() > 1))
        options.error = QStringLiteral("%1 takes one --port; only flash runs on several at once").arg(command->name);
    return options;
}

QString CliOptions::helpText()
{
    return QStringLiteral(
               "Usage: lumk4r-cli COMMAND [OPTIONS] [FILE]\n"
               "\n"
               "The LUM K-4R gimbal from the command line: lists the serial ports, reads the gimbal's\n"
               "state, backs its parameters up to a parameter file and restores them, and flashes\n"
               "firmware, on many gimbals at once.\n"
               "\n"
               "Commands:\n"
               "  ports                     list the serial ports with their descriptions, serial\n"
               "                            numbers and USB ids\n"
               "  info --port PORT          print the gimbal's product code, firmware version and state\n"
               "  backup --port PORT FILE   write the gimbal's parameters to FILE (.conf, as the\n"
               "                            program's export writes it)\n"
               "  restore --port PORT FILE  write the parameters of FILE into the gimbal and read them\n"
               "                            back; a file the program's import would refuse changes\n"
               "                            nothing. Saving them to the gimbal's flash is left to the\n"
               "                            program's Write Flash\n"
               "  flash --port PORT FILE    flash the firmware image FILE (.syaf2) through the gimbal's\n"
               "                            boot loader; the gimbal must be on its boot loader's port\n"
               "\n"
               "Options:\n"
               "  -p, --port PORT    the gimbal's port: a name of the port list (ttyUSB0) or a device\n"
               "                     path. flash takes --port several times: one run per port, all\n"
               "                     at once, a progress line each and a summary table at the end.\n"
               "                     A device is given once: two names of one device (a link, a\n"
               "                     /dev/serial/by-id name, ./ or ..) are refused with exit 2\n"
               "  --all-ports        flash on every USB serial adapter and every LUMK4R_PORTS path;\n"
               "                     a built-in port (ttyS0) only when named with --port\n"
               "  --json             print the result as one JSON document on standard output, and\n"
               "                     no progress\n"
               "  --timeout SECONDS  how long to wait for the gimbal's answers (info, backup,\n"
               "                     restore; default 5), or for the boot loader's first answer\n"
               "                     (flash; default: the library's own limit, 10)\n"
               "  --verbose          also write the link's log lines (connects, losses, the parameter\n"
               "                     blocks read and written) to standard error\n"
               "  -h, --help         show this help and exit\n"
               "  -v, --version      show the version and exit\n"
               "\n"
               "Connecting stops the gimbal's motors, as the program's Connect does. flash shows a\n"
               "progress bar on a terminal and plain lines otherwise; Ctrl+C cancels every run,\n"
               "waits until each has closed its port and ends with 130. A restore writes both\n"
               "parts of the parameter block before Ctrl+C ends it.\n"
               "\n"
               "Exit codes (with several ports, the worst result: cancelled, failed, in boot loader,\n"
               "no answer, port error, refused, bad file, in that order):\n")
           + exitCodeTable()
           + QStringLiteral(
               "\n"
               "\n"
               "Environment:\n"
               "  LUMK4R_PORTS      more serial devices for the port list, separated by colons\n"
               "  QT_LOGGING_RULES  Qt's logging rules; when set, log lines show as with --verbose\n");
}

QString CliOptions::versionText()
{
    return QStringLiteral("lumk4r-cli %1\n").arg(QCoreApplication::applicationVersion());
}
