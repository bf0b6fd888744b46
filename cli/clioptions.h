#pragma once

// lumk4r-cli's command line: the command, its ports, its file and its switches.

#include <QString>
#include <QStringList>

struct CliOptions {
    enum class Command { None, Ports, Info, Backup, Restore, Flash, Save, Get, Set, Verify, Calibrate, Run, Stop, Provision };

    Command command = Command::None;
    QStringList ports;        // as given, in order, each once
    bool allPorts = false;
    bool json = false;
    bool verbose = false;     // log lines on standard error
    double timeoutS = -1;     // negative: the command's default
    QString file;
    QStringList words;        // get's keys, set's KEY=VALUE pairs, calibrate's "angles" or "sensors"
    bool save = false;        // restore and set: save to the gimbal's flash afterwards
    QString language = QStringLiteral("en");  // the parameters' names: "en" or "zh"
    bool yes = false;         // calibrate sensors: the user has read the warning
    QString firmware;         // provision
    QString parameters;       // provision
    QString report;           // provision: the report file, CSV or (--json) JSON
    QString backupFolder;     // provision: where the backups go; empty for the working folder
    bool worker = false;      // provision of one gimbal for a provision of several, as JSON lines
    bool help = false;
    bool version = false;
    QString error;            // why the command line is wrong; empty when it is not

    // Parses the arguments after the program's name.
    static CliOptions parse(const QStringList &arguments);
    static QString helpText();
    static QString versionText();
};
