#pragma once

// lumk4r-cli's command line: the command, its ports, its file and its switches.

#include <QString>
#include <QStringList>

struct CliOptions {
    enum class Command { None, Ports, Info, Backup, Restore, Flash };

    Command command = Command::None;
    QStringList ports;        // as given, in order, each once
    bool allPorts = false;
    bool json = false;
    bool verbose = false;     // log lines on standard error
    double timeoutS = -1;     // negative: the command's default
    QString file;
    bool help = false;
    bool version = false;
    QString error;            // why the command line is wrong; empty when it is not

    // Parses the arguments after the program's name.
    static CliOptions parse(const QStringList &arguments);
    static QString helpText();
    static QString versionText();
};
