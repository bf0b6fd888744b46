/*
 * Carries out get, set and verify on the first port of the options. Each command checks its words
 * or its file before it opens a session, so a mistake there is reported without touching the
 * gimbal. After that it works on the gimbal's full set of values and hands the exit code, a JSON
 * object and a text to CommandReport::finish. Only set writes to the gimbal; the other two close
 * the session at once and work from what was read.
 */
#include "settingcommands.h"

#include "commandreport.h"
#include "gimbalsession.h"
#include "linkframe.h"
#include "parameterchanges.h"
#include "parameterfile.h"
#include "parametertable.h"
#include "settingassignments.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace SettingCommands {

namespace {

using SettingAssignments::keyOf;
using SettingAssignments::numberOf;

// The number, and the page's word for it where the page shows one: "1 (SBUS)".
QString valueWithText(int row, quint8 byte)
{
    const QString number = QString::number(numberOf(row, byte));
    const QString text = ParameterChanges::valueText(row, byte);
    // A row whose page text is just the number is shown without brackets.
    return text == number ? number : QStringLiteral("%1 (%2)").arg(number, text);
}

// Columns as a terminal shows them: a Chinese character takes two.
int shownWidth(const QString &text)
{
    int width = 0;
    // Each character from U+1100 upwards is counted as two columns and those below as one, so a
    // name of two Chinese characters is 4 wide.
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

QString padded(const QString &text, int width)
{
    // leftJustified() counts characters and would push the columns after Chinese text out of line.
    // Text wider than `width` is left whole: qMax keeps the count of spaces from going below zero.
    return text + QString(qMax(0, width - shownWidth(text)), QLatin1Char(' '));
}

// Ends a command before any session exists, with a report that holds the port and the command but
// no results.
ExitCode refuse(const CliOptions &options, ExitCode code, const QString &command, const QString &error)
{
    return CommandReport::finish(options, code, CommandReport::portObject(options.ports.first(), command), QString(),
                                 error);
}

} // namespace

ExitCode get(const CliOptions &options)
{
    const QString port = options.ports.first();
    // Every key is known before the port is touched.
    QList<int> rows;
    for (const QString &name : options.words) {
        const int row = SettingAssignments::rowNamed(name);
        if (row < 0)
            return refuse(options, ExitCode::Usage, QStringLiteral("get"),
                          QStringLiteral("\"%1\" is no parameter: get without keys lists them").arg(name));
        // The rows keep the order in which they were asked for, and a key given twice is listed
        // twice.
        rows.append(row);
    }
    if (rows.isEmpty()) {
        for (int row = 0; row < kParameterCount; ++row)
            rows.append(row);
    }

    GimbalSession session(CommandReport::timeoutMsOf(options));
    const ExitCode code = session.open(port);
    QJsonObject object = CommandReport::portObject(port, QStringLiteral("get"));
    QString text;
    // If opening fails, the text stays empty and the object has no "parameters"; finish() still
    // gets the code and the session's error.
    if (code == ExitCode::Success) {
        session.close();
        const ParameterFile::Values values = ParameterFile::takeFrom(session.parameters());
        QJsonArray list;
        // The starting widths are the lengths of the titles KEY, NAME and VALUE, so a column is at
        // least as wide as its title.
        int keyWidth = 3;
        int nameWidth = 4;
        int valueWidth = 5;
        for (int row : rows) {
            // Keys are measured and filled by characters, while names and values go by
            // shownWidth() and padded(), since the page's language may need wide characters.
            // Measuring and filling have to use the same count.
            keyWidth = qMax(keyWidth, int(keyOf(row).size()));
            nameWidth = qMax(nameWidth, shownWidth(ParameterChanges::name(row)));
            valueWidth = qMax(valueWidth, shownWidth(valueWithText(row, values[row])));
        }
        text = QStringLiteral("%1  %2  %3  %4\n")
                   .arg(QStringLiteral("KEY").leftJustified(keyWidth), QStringLiteral("NAME").leftJustified(nameWidth),
                        QStringLiteral("VALUE").leftJustified(valueWidth), QStringLiteral("RANGE"));
        for (int row : rows) {
            const int lowest = SettingAssignments::lowest(row);
            const int highest = SettingAssignments::highest(row);
            text += QStringLiteral("%1  %2  %3  %4 to %5\n")
                        .arg(keyOf(row).leftJustified(keyWidth), padded(ParameterChanges::name(row), nameWidth),
                             padded(valueWithText(row, values[row]), valueWidth))
                        .arg(lowest)
                        .arg(highest);
            // The number and the page's word are separate fields here, so a reader of the JSON
            // need not take "1 (SBUS)" apart.
            list.append(QJsonObject{{QStringLiteral("key"), keyOf(row)},
                                    {QStringLiteral("name"), ParameterChanges::name(row)},
                                    {QStringLiteral("value"), numberOf(row, values[row])},
                                    {QStringLiteral("text"), ParameterChanges::valueText(row, values[row])},
                                    {QStringLiteral("minimum"), lowest},
                                    {QStringLiteral("maximum"), highest}});
        }
        object.insert(QStringLiteral("parameters"), list);
    }
    return CommandReport::finish(options, code, object, text, session.errorText());
}

ExitCode set(const CliOptions &options)
{
    const QString port = options.ports.first();
    const SettingAssignments::Parsed parsed = SettingAssignments::parse(options.words);
    // One bad word refuses the whole list, so a command is not carried out by halves.
    if (!parsed.error.isEmpty())
        return refuse(options, ExitCode::Usage, QStringLiteral("set"), parsed.error + QStringLiteral("; nothing was sent"));

    GimbalSession session(CommandReport::timeoutMsOf(options));
    ExitCode code = session.open(port);
    QJsonObject object = CommandReport::portObject(port, QStringLiteral("set"));
    QString error = session.errorText();
    QStringList written;
    if (code == ExitCode::Success) {
        // The block is read, changed and written back as a whole, so the parameters that were not
        // named keep the gimbal's present values.
        GimbalParam block = session.parameters();
        const ParameterFile::Values values =
            SettingAssignments::applied(ParameterFile::takeFrom(block), parsed.assignments);
        // A pair of limits that cannot hold is refused as the basic settings page holds it back.
        const QString limits = SettingAssignments::limitsProblem(values);
        if (!limits.isEmpty()) {
            code = ExitCode::Usage;
            error = limits + QStringLiteral("; nothing was sent");
        } else {
            ParameterFile::storeInto(values, block);
            code = session.writeAndReadBack(block);
            // The save comes only after the block has been read back well, so that settings which
            // did not arrive as sent are not made permanent.
            if (code == ExitCode::Success && options.save)
                code = session.command(CommandSaveToFlash, CommandReport::timeoutMsOf(options),
                                       QStringLiteral("saving its parameters to its flash"));
            // Taken again after the last action, since the text fetched above dates from the
            // opening of the session.
            error = session.errorText();
        }
        for (const SettingAssignments::Assignment &a : parsed.assignments)
            written.append(QStringLiteral("%1=%2").arg(keyOf(a.row)).arg(numberOf(a.row, a.byte)));
    }
    object.insert(QStringLiteral("set"), QJsonArray::fromStringList(written));
    // By now `code` covers the save as well, so this is true only when a save was asked for and
    // succeeded.
    object.insert(QStringLiteral("saved"), code == ExitCode::Success && options.save);
    const QString text = QStringLiteral("%1: %2 written and read back%3\n")
                             .arg(port, written.join(QStringLiteral(", ")),
                                  options.save ? QStringLiteral(", then saved to the gimbal's flash") : QString());
    // The text speaks of success, so it is passed on only then; otherwise the error stands alone.
    return CommandReport::finish(options, code, object, code == ExitCode::Success ? text : QString(), error);
}

ExitCode verify(const CliOptions &options)
{
    const QString port = options.ports.first();
    QJsonObject object = CommandReport::portObject(port, QStringLiteral("verify"));
    object.insert(QStringLiteral("file"), options.file);
    ParameterFile::Values expected{};
    // A file that cannot be used ends the command here, with BadFile and before the port is
    // opened.
    const ParameterFile::Problem problem = ParameterFile::read(options.file, expected);
    if (!problem.isNone())
        return CommandReport::finish(options, ExitCode::BadFile, object, QString(), CommandReport::parameterFileProblem(problem, options.file));

    GimbalSession session(CommandReport::timeoutMsOf(options));
    ExitCode code = session.open(port);
    QString text;
    QString error = session.errorText();
    if (code == ExitCode::Success) {
        session.close();
        // The order of the arguments matters: the gimbal's values come first and appear as
        // `current`, the file's come second and appear as `incoming`. The lines below rely on
        // that.
        const QList<ParameterChange> changes =
            ParameterChanges::between(ParameterFile::takeFrom(session.parameters()), expected);
        QJsonArray differences;
        for (const ParameterChange &change : changes) {
            // The list also holds parameters that are the same on both sides; only those marked as
            // changed count as differences.
            if (!change.changed)
                continue;
            differences.append(QJsonObject{{QStringLiteral("key"), keyOf(change.row)},
                                           {QStringLiteral("name"), change.name},
                                           {QStringLiteral("gimbal"), change.current},
                                           {QStringLiteral("file"), change.incoming}});
            text += QStringLiteral("  %1 (%2): the gimbal has %3, the file %4\n")
                        .arg(change.name, keyOf(change.row), change.current, change.incoming);
        }
        object.insert(QStringLiteral("differences"), differences);
        // Decided by the filtered list and not by `changes`, which may have entries even when
        // nothing differs.
        if (differences.isEmpty()) {
            text = QStringLiteral("%1: the gimbal holds the settings of %2\n").arg(port, options.file);
        } else {
            // The comparison itself worked, but a difference still gives an exit code of its own,
            // so that a script can tell it from a match.
            code = ExitCode::Different;
            error = QStringLiteral("%1: %2").arg(port, ParameterChanges::summary(changes));
            // The heading is put in front of the collected lines afterwards, as the number of
            // differences is known only when the loop is done.
            text = QStringLiteral("%1: %2 of the gimbal's settings differ from %3:\n")
                       .arg(port).arg(differences.size()).arg(options.file) + text;
        }
    }
    return CommandReport::finish(options, code, object, text, error);
}

} // namespace SettingCommands
