/*
 * Sends a single command to one gimbal and reports how it went. The public functions choose the
 * command and its time limit; give() opens a session, sends the command, waits for its answer and
 * ends through CommandReport::finish(). The texts for JSON and for the user come from one table,
 * looked up by command byte.
 */
#include "gimbalcommands.h"

#include "cliconsole.h"
#include "commandreport.h"
#include "gimbalsession.h"
#include "linkframe.h"

#include <QCoreApplication>

namespace GimbalCommands {

namespace {

struct CommandText {
    quint8 command;
    const char *name;     // in JSON
    const char *waiting;  // what the gimbal is doing while it is waited for
    const char *done;     // what it did
};

// Both calibrations share the JSON name \"calibrate\"; the `target` that give() adds tells them
// apart.
const CommandText kTexts[] = {
    {CommandSaveToFlash, "save", "saving its parameters to its flash", "parameters saved to the gimbal's flash"},
    {CommandCalibrateAngles, "calibrate", "calibrating its angles", "angles calibrated"},
    {CommandCalibrateSensors, "calibrate", "calibrating its sensors", "sensors calibrated"},
    {CommandRun, "run", "starting its motors", "the gimbal runs"},
    {CommandStop, "stop", "stopping its motors", "the gimbal is stopped"},
};

// An unknown command falls back to the first row, the one for saving, so a command passed to
// give() needs a row of its own.
const CommandText &textOf(quint8 command)
{
    for (const CommandText &text : kTexts) {
        if (text.command == command)
            return text;
    }
    return kTexts[0];
}

// Needs a port in `options.ports` and, for a calibration, a word in `options.words`: first() must
// not be called on an empty list.
ExitCode give(const CliOptions &options, quint8 command, int limitMs)
{
    const CommandText &text = textOf(command);
    const QString port = options.ports.first();
    QJsonObject object = CommandReport::portObject(port, QString::fromLatin1(text.name));
    if (command == CommandCalibrateAngles || command == CommandCalibrateSensors)
        object.insert(QStringLiteral("target"), options.words.first());
    // The session's own timeout covers opening and the first read, while `limitMs` covers the
    // command. Without --timeout a calibration has 5000 ms for the first and 30000 ms for the
    // second; --timeout 10 sets both to 10000.
    GimbalSession session(CommandReport::timeoutMsOf(options));
    ExitCode code = session.open(port);
    // The command is sent only when the session opened; otherwise the code and error text of
    // open() are what is reported.
    if (code == ExitCode::Success)
        code = session.command(command, limitMs, QString::fromLatin1(text.waiting));
    return CommandReport::finish(options, code, object,
                                 code == ExitCode::Success ? QStringLiteral("%1: %2\n").arg(port, QString::fromLatin1(text.done))
                                                           : QString(),
                                 session.errorText());
}

} // namespace

QString sensorCalibrationWarning()
{
    // The context and the English sentence together are the key into the translations. Changing
    // either loses the translation and shows the English text.
    return QCoreApplication::translate("CalibWarningDialog", "Are you sure you want to calibrate sensors right now?");
}

ExitCode save(const CliOptions &options)
{
    return give(options, CommandSaveToFlash, CommandReport::timeoutMsOf(options));
}

ExitCode calibrate(const CliOptions &options)
{
    const int limitMs = CommandReport::timeoutMsOf(options, kCalibrationLimitMs);
    // Angles need no confirmation. Any other word goes on to the sensor calibration, which does.
    if (options.words.first() == QLatin1String("angles"))
        return give(options, CommandCalibrateAngles, limitMs);
    // The page asks before a sensor calibration; here --yes is the answer, given beforehand.
    if (!options.yes) {
        const QString error = QStringLiteral("%1 The gimbal must stand still while its sensors are calibrated. "
                                             "Give --yes to calibrate them.")
                                  .arg(sensorCalibrationWarning());
        // Refused before a session exists, so the port is not opened.
        return CommandReport::finish(options, ExitCode::Usage,
                                     CommandReport::portObject(options.ports.first(), QStringLiteral("calibrate")),
                                     QString(), error);
    }
    // Goes to standard error, which keeps standard output to the result alone; with --json it is
    // left out.
    if (!options.json)
        CliConsole::err(sensorCalibrationWarning() + QStringLiteral(" --yes: calibrating; keep the gimbal still.\n"));
    return give(options, CommandCalibrateSensors, limitMs);
}

ExitCode run(const CliOptions &options)
{
    return give(options, CommandRun, CommandReport::timeoutMsOf(options));
}

ExitCode stop(const CliOptions &options)
{
    return give(options, CommandStop, CommandReport::timeoutMsOf(options));
}

} // namespace GimbalCommands
