#pragma once

// How a command of lumk4r-cli on one gimbal ends: one JSON document with --json, otherwise its
// text on standard output when it succeeded and the error on standard error when it did not.

#include "clioptions.h"
#include "exitcodes.h"
#include "parameterfile.h"

#include <QJsonObject>
#include <QString>

namespace CommandReport {

constexpr int kDefaultTimeoutMs = 5000;

// --timeout, or the default of the commands that wait for the gimbal's answers.
int timeoutMsOf(const CliOptions &options, int defaultMs = kDefaultTimeoutMs);

// The start of a command's JSON document: the command and its port.
QJsonObject portObject(const QString &port, const QString &command);

// Why a parameter file was refused, for the user: "gimbal.conf: LUMK4R_index1 is 300, which
// its byte cannot hold".
QString parameterFileProblem(const ParameterFile::Problem &problem, const QString &path);

ExitCode finish(const CliOptions &options, ExitCode code, QJsonObject object, const QString &text,
                const QString &error);

} // namespace CommandReport
