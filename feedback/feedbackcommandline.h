#pragma once

// What the feedback program answers from the command line by itself, "--help" and "--version",
// before the application object exists, so that both work on a terminal with no display. Every
// other argument goes to the application object unchanged.

#include "programquestion.h"

#include <QString>
#include <QStringList>

namespace FeedbackCommandLine {

using Request = ProgramQuestion::Request;

// The first of "--help", "-h" or "--version" among the arguments after the program's name.
Request request(const QStringList &arguments);
Request request(int argc, char *argv[]);

QString helpText();
QString versionText();

// Prints the answer to standard output and returns the exit status, 0.
int answer(Request request);

} // namespace FeedbackCommandLine
