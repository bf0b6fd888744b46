/*
 * Carries out one command line: lists the serial ports, or opens a GimbalSession on the first port
 * given, goes on only while the code stays Success, and reports the outcome. The commands on a
 * gimbal start from portObject() and end in report(), which chooses between a JSON document and
 * plain text and hands the exit code back. File faults become text through parameterText(),
 * faultText() and problemText(), each building on the one before. Nothing is kept between calls:
 * the session is a local of its command, so its error text has to be fetched before the command
 * returns.
 */
#include "linkcommands.h"

#include "cliconsole.h"
#include "firmwareversion.h"
#include "gimbalsession.h"
#include "linkframe.h"
#include "parameterchanges.h"
#include "parameterfile.h"
#include "portdescription.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace LinkCommands {

namespace {

// Limits each single wait, not the whole command: a restore that opens, writes, reads back and
// saves can take several times as long.
constexpr int kDefaultTimeoutMs = 5000;
// Only labels the answer of info; backup and restore here do not compare the product code.
constexpr quint8 kThisGimbalsProductCode = 27;

int timeoutMsOf(const CliOptions &options)
{
    // The option is in seconds, so 3 gives 3000; zero or less counts as not set and gives the
    // default.
    return options.timeoutS > 0 ? int(options.timeoutS * 1000) : kDefaultTimeoutMs;
}

QString stateName(quint8 state)
{
    switch (state) {
    case GimbalStopped:
        return QStringLiteral("stopped");
    case GimbalPaused:
        return QStringLiteral("paused");
    case GimbalRunning:
        return QStringLiteral("running");
    case GimbalUnusualStop:
        return QStringLiteral("unusual stop");
    default:
        // A state byte without a name keeps its number in the text, so that the user can still
        // pass it on.
        return QStringLiteral("unknown (%1)").arg(state);
    }
}

// Reports a result: a JSON document with --json, otherwise `text` on standard output for
// success and the error on standard error.
ExitCode report(const CliOptions &options, ExitCode code, QJsonObject object, const QString &text,
                const QString &error)
{
    if (options.json) {
        // `object` is a copy, so the closing keys can be added here. A failed command keeps the
        // keys it had gathered, and "error" exists only then; `text` is not used with --json.
        object.insert(QStringLiteral("result"), resultName(code));
        object.insert(QStringLiteral("exitCode"), int(code));
        if (code != ExitCode::Success)
            object.insert(QStringLiteral("error"), error);
        CliConsole::json(QJsonDocument(object));
    } else if (code == ExitCode::Success) {
        // `text` brings its own line end, while an error gets its prefix and line end here. Error
        // texts must therefore come without a final newline.
        CliConsole::out(text);
    } else {
        CliConsole::err(QStringLiteral("lumk4r-cli: %1\n").arg(error));
    }
    return code;
}

// A parameter as the program's basic page and its import name it, with its key beside it for
// whoever mends the file; one that no page shows is named by its key alone.
QString parameterText(const ParameterFile::Fault &fault)
{
    const QString name = ParameterChanges::name(fault.row);
    return name == fault.key ? name : QStringLiteral("%1 (%2)").arg(name, fault.key);
}

// Gives a phrase without indent or line end; problemText() adds both.
QString faultText(const ParameterFile::Fault &fault)
{
    using F = ParameterFile::Fault;
    const QString parameter = parameterText(fault);
    switch (fault.kind) {
    case F::Missing:
        return QStringLiteral("%1 is missing").arg(parameter);
    case F::NotAnInteger:
        return QStringLiteral("%1 is \"%2\", not a whole number").arg(parameter, fault.value);
    case F::OutOfRange:
        // The first arg() fills %1 and %2 together, then each further call fills the lowest marker
        // left: %3 with the lowest value, %4 with the highest. A value of 300 with limits 0 and
        // 255 reads "is 300, outside 0 to 255".
        return QStringLiteral("%1 is %2, outside %3 to %4, which its byte holds")
            .arg(parameter, fault.value)
            .arg(fault.lowest)
            .arg(fault.highest);
    }
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added later; until it has a case, its bare key is shown.
    return fault.key;
}

// Turns a problem into the error text for report(): one line when the file as a whole is at fault,
// otherwise a heading with one indented line for each key.
QString problemText(const ParameterFile::Problem &problem, const QString &path)
{
    using P = ParameterFile::Problem;
    switch (problem.kind) {
    case P::None:
        return QString();
    case P::CannotWrite:
        // Path and reason go in with one call: with chained calls, a "%2" in the file's name would
        // be taken for the reason's place.
        return QStringLiteral("%1 cannot be written: %2").arg(path, problem.reason);
    case P::CannotRead:
        return QStringLiteral("%1 cannot be read: %2").arg(path, problem.reason);
    case P::NotIni:
        return QStringLiteral("%1 is not a parameter file").arg(path);
    case P::NoParameters:
        return QStringLiteral("%1 holds none of the gimbal's parameters").arg(path);
    // These kinds concern single keys and leave the switch for the list below; the others have
    // returned by now.
    case P::Missing:
    case P::NotAnInteger:
    case P::OutOfRange:
        break;
    }
    // Every key at fault, so that one edit of the file mends them all.
    QString text = problem.faults.size() == 1
                       ? QStringLiteral("%1 is refused, 1 key at fault:\n").arg(path)
                       : QStringLiteral("%1 is refused, %2 keys at fault:\n").arg(path).arg(problem.faults.size());
    for (const ParameterFile::Fault &fault : problem.faults)
        text += QStringLiteral("  ") + faultText(fault) + QLatin1Char('\n');
    // Takes off the last newline, since report() adds one.
    return text.chopped(1);
}

// A USB id as lsusb and udev write it, or null where the system knows none.
QJsonValue usbId(const PortDescription &port, quint16 id)
{
    // Null rather than 0000, so that a script can tell a port without USB from one with an id.
    if (!port.usb)
        return QJsonValue::Null;
    // Four hexadecimal digits with leading zeros, as text: 1027 becomes "0403".
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

// Made before the port is opened, so that a failure also names its command and port.
QJsonObject portObject(const QString &port, const QString &command)
{
    return QJsonObject{{QStringLiteral("command"), command}, {QStringLiteral("port"), port}};
}

} // namespace

// Opens no port. An empty list is still Success: --json gives an empty array, otherwise a note
// goes to standard error and no port line to standard output.
ExitCode ports(const CliOptions &options, const QStringList &names)
{
    const QList<PortDescription> described = describePorts(names);
    if (options.json) {
        QJsonArray list;
        for (const PortDescription &port : described) {
            // Each entry has the same keys, on USB or not; only the two ids turn null. This
            // document does not pass through report(), so it has no "result" or "exitCode".
            list.append(QJsonObject{{QStringLiteral("name"), port.name},
                                    {QStringLiteral("location"), port.location},
                                    {QStringLiteral("devicePath"), port.devicePath},
                                    {QStringLiteral("description"), port.description},
                                    {QStringLiteral("manufacturer"), port.manufacturer},
                                    {QStringLiteral("serialNumber"), port.serialNumber},
                                    {QStringLiteral("usb"), port.usb},
                                    {QStringLiteral("vendorId"), usbId(port, port.vendorId)},
                                    {QStringLiteral("productId"), usbId(port, port.productId)},
                                    {QStringLiteral("fromEnvironment"), port.fromEnvironment}});
        }
        CliConsole::json(QJsonDocument(QJsonObject{{QStringLiteral("command"), QStringLiteral("ports")},
                                                   {QStringLiteral("ports"), list}}));
        return ExitCode::Success;
    }
    // The name column is as wide as the longest name, but at least 4: with COM3 and COM12 it is 5,
    // and COM3 gets one space more.
    int width = 4;
    for (const PortDescription &port : described)
        width = qMax(width, int(port.name.size()));
    QString text;
    for (const PortDescription &port : described) {
        QString line = port.name.leftJustified(width) + QStringLiteral("  ") + port.location;
        if (!port.description.isEmpty())
            line += QStringLiteral(", ") + port.description;
        if (!port.manufacturer.isEmpty())
            line += QStringLiteral(", ") + port.manufacturer;
        if (!port.serialNumber.isEmpty())
            line += QStringLiteral(", serial number ") + port.serialNumber;
        // Inside this condition usbId() returns text; its null would turn into an empty string in
        // toString().
        if (port.usb)
            line += QStringLiteral(", USB %1:%2").arg(usbId(port, port.vendorId).toString(),
                                                      usbId(port, port.productId).toString());
        // Without a location or any detail the line would end in the padding of the name column,
        // which trimmed() removes.
        text += line.trimmed() + QLatin1Char('\n');
    }
    if (described.isEmpty())
        CliConsole::err(QStringLiteral("lumk4r-cli: no serial ports\n"));
    CliConsole::out(text);
    return ExitCode::Success;
}

// Needs at least one port in the options and uses the first, as backup and restore do.
ExitCode info(const CliOptions &options)
{
    const QString port = options.ports.first();
    GimbalSession session(timeoutMsOf(options));
    const ExitCode code = session.open(port);
    QJsonObject object = portObject(port, QStringLiteral("info"));
    QString text;
    if (code == ExitCode::Success) {
        const quint8 product = session.productCode();
        const quint8 version = session.firmwareVersion();
        const quint8 state = session.gimbalState();
        object.insert(QStringLiteral("productCode"), product);
        object.insert(QStringLiteral("isLumK4R"), product == kThisGimbalsProductCode);
        object.insert(QStringLiteral("firmwareVersion"), FirmwareVersion::text(version));
        // The number stands beside the text so that scripts can compare versions without parsing;
        // "stateCode" below does the same for the state's name.
        object.insert(QStringLiteral("firmwareVersionTimes10"), version);
        object.insert(QStringLiteral("state"), stateName(state));
        object.insert(QStringLiteral("stateCode"), state);
        text = QStringLiteral("port:             %1\n"
                              "product code:     %2%3\n"
                              "firmware version: %4\n"
                              "gimbal state:     %5\n")
                   .arg(port)
                   .arg(product)
                   .arg(product == kThisGimbalsProductCode ? QStringLiteral(" (LUM K-4R)") : QStringLiteral(" (not a LUM K-4R)"))
                   .arg(FirmwareVersion::text(version), stateName(state));
    }
    return report(options, code, object, text, session.errorText());
}

ExitCode backup(const CliOptions &options)
{
    const QString port = options.ports.first();
    QJsonObject object = portObject(port, QStringLiteral("backup"));
    object.insert(QStringLiteral("file"), options.file);
    // Refused before the port is touched; writing the file would make the folder for it.
    const QFileInfo target(options.file);
    // The path is resolved against the current folder: for "units/a.ini" the folder "units" must
    // already be there.
    if (!target.absoluteDir().exists())
        return report(options, ExitCode::BadFile, object, QString(),
                      QStringLiteral("%1 cannot be written: the folder %2 does not exist")
                          .arg(options.file, QDir::toNativeSeparators(target.absolutePath())));
    GimbalSession session(timeoutMsOf(options));
    ExitCode code = session.open(port);
    // Copied because a failure to write the file replaces it below.
    QString error = session.errorText();
    if (code == ExitCode::Success) {
        // The port is given back before the disk is used. The block was read by open(), and
        // parameters() is relied on to hold it after the close.
        session.close();
        const ParameterFile::Problem problem =
            ParameterFile::write(options.file, ParameterFile::takeFrom(session.parameters()));
        if (!problem.isNone()) {
            // Tells a file that could not be written from a failure on the link, whose code came
            // from open().
            code = ExitCode::BadFile;
            error = problemText(problem, options.file);
        }
    }
    return report(options, code, object, QStringLiteral("%1: parameters written to %2\n").arg(port, options.file),
                  error);
}

ExitCode restore(const CliOptions &options)
{
    const QString port = options.ports.first();
    QJsonObject object = portObject(port, QStringLiteral("restore"));
    object.insert(QStringLiteral("file"), options.file);
    // The file is read and checked whole before the port is touched.
    ParameterFile::Values values{};
    const ParameterFile::Problem problem = ParameterFile::read(options.file, values);
    if (!problem.isNone())
        return report(options, ExitCode::BadFile, object, QString(), problemText(problem, options.file));

    GimbalSession session(timeoutMsOf(options));
    ExitCode code = session.open(port);
    if (code == ExitCode::Success) {
        // The bytes no file holds stay as the gimbal has them.
        GimbalParam block = session.parameters();
        ParameterFile::storeInto(values, block);
        code = session.writeAndReadBack(block);
        // Saved only once the bytes read back have matched, so that a block that arrived wrong is
        // not made permanent.
        if (code == ExitCode::Success && options.save)
            code = session.command(CommandSaveToFlash, timeoutMsOf(options), QStringLiteral("saving its parameters to its flash"));
    }
    // True only if the save itself succeeded. After a failed save it is false, although the block
    // was written and read back before.
    object.insert(QStringLiteral("saved"), code == ExitCode::Success && options.save);
    return report(options, code, object,
                  QStringLiteral("%1: parameters of %2 written and read back%3\n")
                      .arg(port, options.file, options.save ? QStringLiteral(", then saved to the gimbal's flash") : QString()),
                  session.errorText());
}

} // namespace LinkCommands
