#pragma once

// The two questions the program answers from the command line by itself, "--help" and
// "--version", and its one switch, "--verbose". The questions are read before the application
// object exists, so that they work on a terminal with no display; every argument goes to the
// application object unchanged.

#include "programquestion.h"

#include <QString>
#include <QStringList>

namespace CommandLine {

using Request = ProgramQuestion::Request;

// The first of "--help", "-h" or "--version" among the arguments after the program's name.
Request request(const QStringList &arguments);

// Whether "--verbose" is among the arguments after the program's name: the log's messages go to
// standard error as well.
bool verbose(const QStringList &arguments);

QString helpText();
QString versionText();

// Prints the answer to standard output and returns the exit status, 0.
int answer(Request request);

} // namespace CommandLine
