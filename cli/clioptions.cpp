/*
 * Turns the argument list into one CliOptions value and decides whether the command line makes
 * sense before anything is done with a gimbal. A table row tells what a command takes, Qt's parser
 * splits switches from plain words, and two helpers check the words and the options that belong to
 * particular commands. Problems are not printed here: the first one found becomes the error text,
 * and a caller must look at error, help and version before it uses the rest. The help text is
 * written by hand, apart from the exit code table.
 */
#include "clioptions.h"

#include "exitcodes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// What a command takes after its name besides FILE: nothing, any number of words, at least one,
// or exactly one.
enum class Words { None, Any, OneOrMore, One };

// One row of the command table. A command takes either a FILE or words, not both: the number of
// plain words is checked only while words is None, and parse relies on that check when it reads
// the file name. A row with takesFile and a words rule together would reach that read unchecked.
struct CommandName {
    const char *name;
    CliOptions::Command command;
    bool takesFile;
    Words words = Words::None;
};

// Rows that leave out the last member get Words::None. A new command needs a row here, its lines
// in helpText, and a look at the port rules at the end of parse, which let only flash and
// provision run on several ports.
const CommandName kCommands[] = {
    {"ports", CliOptions::Command::Ports, false},   {"info", CliOptions::Command::Info, false},
    {"backup", CliOptions::Command::Backup, true},  {"restore", CliOptions::Command::Restore, true},
    {"flash", CliOptions::Command::Flash, true},
    {"save", CliOptions::Command::Save, false},     {"get", CliOptions::Command::Get, false, Words::Any},
    {"set", CliOptions::Command::Set, false, Words::OneOrMore},
    {"verify", CliOptions::Command::Verify, true},
    {"calibrate", CliOptions::Command::Calibrate, false, Words::One},
    {"run", CliOptions::Command::Run, false},       {"stop", CliOptions::Command::Stop, false},
    {"provision", CliOptions::Command::Provision, false},
};

// The words of a command that takes them, checked; empty when they are right.
QString wordsProblem(const CommandName &command, const QStringList &words)
{
    // Only the number of words is checked, not their form: "set" alone is refused here, while "set
    // abc" passes on as a word without "=".
    if (command.words == Words::OneOrMore && words.isEmpty())
        return QStringLiteral("%1 needs at least one KEY=VALUE").arg(command.name);
    // This has to come before the look at the words themselves: with "calibrate" alone the list is
    // empty, and first() below needs an element.
    if (command.words == Words::One && words.size() != 1)
        return QStringLiteral("%1 takes one of: angles, sensors").arg(command.name);
    if (command.command == CliOptions::Command::Calibrate && words.first() != QLatin1String("angles")
        && words.first() != QLatin1String("sensors"))
        return QStringLiteral("calibrate takes angles or sensors, not \"%1\"").arg(words.first());
    return QString();
}

// The options that only some commands take, checked; empty when they are right.
QString commandOptionsProblem(const CliOptions &options, const char *name)
{
    using C = CliOptions::Command;
    const C c = options.command;
    // Each rule returns at once, so with several misplaced options the user reads about the first
    // one in this order. "flash --save" ends here.
    if (options.save && c != C::Restore && c != C::Set)
        return QStringLiteral("%1 takes no --save; restore and set do").arg(name);
    // Accepted for both kinds of calibration, so "calibrate angles --yes" passes although the help
    // asks for it only with sensors.
    if (options.yes && c != C::Calibrate)
        return QStringLiteral("%1 takes no --yes").arg(name);
    const bool provision = c == C::Provision;
    // The four texts are judged by their value, not by whether the option was given, so an empty
    // value counts as absent. The worker switch is refused here as well, though the message does
    // not name it.
    if (!provision && (!options.firmware.isEmpty() || !options.parameters.isEmpty() || !options.report.isEmpty()
                       || !options.backupFolder.isEmpty() || options.worker))
        return QStringLiteral("--firmware, --parameters, --report and --backup-dir are for provision");
    // The report and the backup folder may stay empty; these two may not, and an empty value is
    // treated like a missing option.
    if (provision && (options.firmware.isEmpty() || options.parameters.isEmpty()))
        return QStringLiteral("provision needs --firmware FILE and --parameters FILE");
    // Checked for every command, also those that print no parameter names. Without --lang the
    // value is still "en" from the struct and passes.
    if (options.language != QLatin1String("en") && options.language != QLatin1String("zh"))
        return QStringLiteral("--lang takes en or zh, not \"%1\"").arg(options.language);
    return QString();
}

} // namespace

// Fills the options in stages: switches, command, its file or words, the options tied to a
// command, ports, timeout, and last the rules between ports and command. A failed stage sets error
// and leaves the later fields at their defaults, so json is still false when, say, the command is
// unknown, even if --json was given.
CliOptions CliOptions::parse(const QStringList &arguments)
{
    CliOptions options;
    QCommandLineParser parser;
    // A single dash before a whole word means the long option: "-verbose" is "--verbose". Under
    // Qt's default it would be split into letters, beginning with -v for the version. The price is
    // that a value cannot be glued to a short option: "-p ttyUSB0" works, "-pttyUSB0" is looked up
    // as an option of that name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The descriptions given to these options are not what the user reads, since helpText has its
    // own wording. An option added here must be added there too.
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption version({"v", "version"}, "version");
    const QCommandLineOption port({"p", "port"}, "port", "PORT");
    const QCommandLineOption allPorts("all-ports", "all ports");
    const QCommandLineOption json("json", "json");
    const QCommandLineOption timeout("timeout", "timeout", "SECONDS");
    const QCommandLineOption verbose("verbose", "verbose");
    parser.addOptions({help, version, port, allPorts, json, timeout, verbose});
    const QCommandLineOption save("save", "save");
    const QCommandLineOption language("lang", "language", "LANGUAGE");
    const QCommandLineOption yes("yes", "yes");
    const QCommandLineOption firmware("firmware", "firmware", "FILE");
    const QCommandLineOption parameters("parameters", "parameters", "FILE");
    const QCommandLineOption report("report", "report", "FILE");
    const QCommandLineOption backupFolder("backup-dir", "backup folder", "FOLDER");
    QCommandLineOption worker("worker", "one gimbal of a provision");
    // Hides the option from Qt's generated help only; it is parsed like the others.
    worker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({save, language, yes, firmware, parameters, report, backupFolder, worker});
    // The parser skips the first entry as the program's name, which the arguments come without, so
    // one is put in front; otherwise the command would be lost. Unlike process(), parse() never
    // ends the program by itself, so the error can go back to the caller.
    if (!parser.parse(QStringList{QStringLiteral("lumk4r-cli")} + arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.verbose = parser.isSet(verbose);
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    // Help and version win over a missing or wrong command: "flash --help" returns with no error
    // and with command still None. An unknown option has already failed above, even beside --help.
    if (options.help || options.version)
        return options;

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        options.error = QStringLiteral("no command given");
        return options;
    }
    // Names match exactly, case included. The loop runs on after a match, which changes nothing as
    // long as no name stands in the table twice.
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
    // The command itself is counted, so "backup FILE" must be 2 words and "info" 1. "backup" alone
    // gives 1 against 2 and "info x" gives 2 against 1; both are refused.
    const int expected = command->takesFile ? 2 : 1;
    if (command->words == Words::None && positional.size() != expected) {
        options.error = command->takesFile ? QStringLiteral("%1 takes one FILE").arg(command->name)
                                           : QStringLiteral("%1 takes no FILE").arg(command->name);
        return options;
    }
    if (command->takesFile)
        options.file = positional.at(1);
    if (command->words != Words::None) {
        // Everything after the command: "set A=1 B=2" leaves A=1 and B=2. For "get" the list may
        // be empty, which the help describes as all settings.
        options.words = positional.mid(1);
        options.error = wordsProblem(*command, options.words);
        if (!options.error.isEmpty())
            return options;
    }
    options.save = parser.isSet(save);
    options.yes = parser.isSet(yes);
    options.worker = parser.isSet(worker);
    // Asked for only when given: value() of an absent option is empty and would overwrite the
    // default "en", which the language check then refuses.
    if (parser.isSet(language))
        options.language = parser.value(language);
    // Here an absent option may simply give an empty text, since empty already means not given.
    // When an option is repeated, value() returns the last one.
    options.firmware = parser.value(firmware);
    options.parameters = parser.value(parameters);
    options.report = parser.value(report);
    options.backupFolder = parser.value(backupFolder);
    // Must follow the assignments above, because the check reads the fields and not the parser.
    options.error = commandOptionsProblem(options, command->name);
    if (!options.error.isEmpty())
        return options;

    options.json = parser.isSet(json);
    options.allPorts = parser.isSet(allPorts);
    // values() returns every --port in the order given, and that order is kept in ports.
    for (const QString &name : parser.values(port)) {
        if (name.isEmpty()) {
            options.error = QStringLiteral("--port needs a name");
            return options;
        }
        // Compared as text, so "ttyUSB0" twice is refused here, while "ttyUSB0" and "/dev/ttyUSB0"
        // both pass this check.
        if (options.ports.contains(name)) {
            options.error = QStringLiteral("port %1 is given twice").arg(name);
            return options;
        }
        options.ports.append(name);
    }
    if (parser.isSet(timeout)) {
        bool ok = false;
        // Fractions are allowed: "0.5" passes, while "0", "-3" and "abc" are refused. Without the
        // option the field stays at -1, which stands for the command's default, so a negative
        // number must not get through.
        options.timeoutS = parser.value(timeout).toDouble(&ok);
        if (!ok || options.timeoutS <= 0) {
            options.error = QStringLiteral("--timeout needs a number of seconds above 0");
            return options;
        }
    }

    // One chain, so at most one message is set, and the order matters: once the first three rules
    // have passed, a command other than ports has either --all-ports or at least one name. "info"
    // with two ports then fails the fourth rule, while "flash" with two passes. The last rule
    // concerns provision alone, as --worker was refused for other commands above. No return is
    // needed inside the chain, since the result is returned right after it either way.
    const bool needsPort = options.command != Command::Ports;
    if (!needsPort && (options.allPorts || !options.ports.isEmpty()))
        options.error = QStringLiteral("ports takes no --port");
    else if (needsPort && options.allPorts && !options.ports.isEmpty())
        options.error = QStringLiteral("give --port or --all-ports, not both");
    else if (needsPort && !options.allPorts && options.ports.isEmpty())
        options.error = QStringLiteral("%1 needs --port").arg(command->name);
    else if (options.command != Command::Flash && options.command != Command::Provision
             && (options.allPorts || options.ports.size() > 1))
        options.error = QStringLiteral("%1 takes one --port; only flash and provision run on several at once").arg(command->name);
    else if (options.worker && (options.allPorts || options.ports.size() > 1))
        options.error = QStringLiteral("--worker takes one --port");
    return options;
}

// The exit code table is inserted between two fixed texts, right below the heading that ends the
// first, so the codes are not repeated here. The default waiting times in the text are only words:
// parse leaves timeoutS negative and knows none of these numbers, so a changed default has to be
// changed here by hand.
QString CliOptions::helpText()
{
    return QStringLiteral(
               "Usage: lumk4r-cli COMMAND [OPTIONS] [FILE | KEY... | KEY=VALUE...]\n"
               "\n"
               "The LUM K-4R gimbal from the command line: lists the serial ports, reads the gimbal's\n"
               "state and settings, changes, checks and saves them, backs its parameters up to a\n"
               "parameter file and restores them, calibrates, runs and stops it, flashes firmware, and\n"
               "provisions whole batches of gimbals at once.\n"
               "\n"
               "Commands:\n"
               "  ports                     list the serial ports with their descriptions, serial\n"
               "                            numbers and USB ids\n"
               "  info --port PORT          print the gimbal's product code, firmware version and state\n"
               "  backup --port PORT FILE   write the gimbal's parameters to FILE (.conf, as the\n"
               "                            program's export writes it)\n"
               "  restore --port PORT FILE  write the parameters of FILE into the gimbal and read them\n"
               "                            back; a file the program's import would refuse changes\n"
               "                            nothing. With --save they are then saved to the gimbal's\n"
               "                            flash; without it they last until the gimbal's power goes\n"
               "  save --port PORT          save what the gimbal holds into its flash, as the tool bar's\n"
               "                            Write Flash does\n"
               "  get --port PORT [KEY...]  print each setting: its file key, the basic settings page's\n"
               "                            name for it, its value and its range; all of them without KEY\n"
               "  set --port PORT KEY=VALUE...\n"
               "                            change settings, named by file key (with or without\n"
               "                            LUMK4R_) or by the page's name, to a number or the page's\n"
               "                            word (SBUS, Reversed); a value outside its range or a lowest\n"
               "                            limit above its highest is refused and nothing is sent.\n"
               "                            Both parts of the block are written and read back; --save\n"
               "                            saves them\n"
               "  verify --port PORT FILE   compare the gimbal's settings with the parameter file FILE\n"
               "                            and print the differences; exit 8 when there are any\n"
               "  calibrate --port PORT angles|sensors\n"
               "                            calibrate the gimbal's angles or its sensors and wait for\n"
               "                            the gimbal to report it done; sensors needs --yes, after\n"
               "                            its warning: the gimbal must stand still\n"
               "  run --port PORT           start the gimbal's motors and wait until it runs\n"
               "  stop --port PORT          stop the gimbal's motors and wait until it has stopped\n"
               "  flash --port PORT FILE    flash the firmware image FILE (.syaf2) through the gimbal's\n"
               "                            boot loader; the gimbal must be on its boot loader's port\n"
               "  provision --port PORT --firmware FILE --parameters FILE\n"
               "                            for each gimbal at once: back its parameters up (when its\n"
               "                            application answers), flash the firmware, wait for it to\n"
               "                            answer, restore the parameter file, save and verify; a\n"
               "                            progress line for each step, a summary table at the end\n"
               "\n"
               "Options:\n"
               "  -p, --port PORT    the gimbal's port: a name of the port list (ttyUSB0) or a device\n"
               "                     path. flash and provision take --port several times: one run\n"
               "                     per port, all at once, a progress line each and a summary\n"
               "                     table at the end. A device is given once: two names of one\n"
               "                     device (a link, a /dev/serial/by-id name, ./ or ..) are\n"
               "                     refused with exit 2\n"
               "  --all-ports        flash or provision on every USB serial adapter and every\n"
               "                     LUMK4R_PORTS path; a built-in port (ttyS0) only when named\n"
               "                     with --port\n"
               "  --json             print the result as one JSON document on standard output, and\n"
               "                     no progress; provision's report is then JSON too\n"
               "  --timeout SECONDS  how long to wait for the gimbal's answers (default 5; for a\n"
               "                     calibration 30, for provision's new firmware 15), or for the\n"
               "                     boot loader's first answer (flash; default: the library's own\n"
               "                     limit, 10)\n"
               "  --save             restore and set: save to the gimbal's flash afterwards\n"
               "  --lang en|zh       get, set and verify: the parameters' names in English or Chinese\n"
               "  --yes              calibrate sensors: the gimbal stands still; calibrate it\n"
               "  --firmware FILE    provision: the firmware image (.syaf2)\n"
               "  --parameters FILE  provision: the parameter file (.conf) every gimbal gets\n"
               "  --report FILE      provision: one row per gimbal (port, adapter serial number,\n"
               "                     firmware before and after, each step's result, where it\n"
               "                     stopped, seconds, backup file) as CSV, or JSON with --json\n"
               "  --backup-dir DIR   provision: where the backups go (default: the working folder)\n"
               "  --verbose          also write the link's log lines (connects, losses, the parameter\n"
               "                     blocks read and written) to standard error\n"
               "  -h, --help         show this help and exit\n"
               "  -v, --version      show the version and exit\n"
               "\n"
               "Connecting stops the gimbal's motors, as the program's Connect does. flash shows a\n"
               "progress bar on a terminal and plain lines otherwise; Ctrl+C cancels every run,\n"
               "waits until each has closed its port and ends with 130. provision stops each gimbal\n"
               "at its next safe point and its report says where. A restore or set writes both\n"
               "parts of the parameter block before Ctrl+C ends it.\n"
               "\n"
               "Exit codes (with several ports, the worst result: cancelled, failed, in boot loader,\n"
               "no answer, port error, refused, bad file, different, in that order):\n")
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
    // Read from the application at the time of the call, so the version must have been set before
    // this is printed.
    return QStringLiteral("lumk4r-cli %1\n").arg(QCoreApplication::applicationVersion());
}
