// lumk4r-cli provision run as a process against batches of simulated gimbals: every gimbal ends
// with the image in its flash and the parameter file in its block and its saved state, the
// report has one true row per gimbal, a failing gimbal stops alone and Ctrl+C stops them all at a
// safe point.

#include "clirun.h"
#include "gimbalsim.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <csignal>

using namespace CliRun;

namespace {

// Unscoped, so the values compare directly with a run's int exit code; QCOMPARE wants equal types,
// hence the int() casts further down. 130 is the shell's convention for a program ended by Ctrl+C,
// 128 plus signal number 2.
enum Exit { Success = 0, Usage = 2, BadFile = 3, Cancelled = 130 };

// The simulated loader's device word, which a firmware file for it starts with: "LK4R".
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
constexpr int kImageBytes = 2048;
// An offset into the parameter block, used both to set a value through the simulator's "param"
// command and to read it back from the block.
constexpr int kRollMaxRateByte = 4;
constexpr int kPitchAngleZeroByte = 14;
// What the parameter file gives every gimbal, and what each gimbal held before.
constexpr int kFileRollMaxRate = 111;
// Negative on purpose: in the block -20 is the byte 0xEC, which reads as 236 if the sign is lost
// on the way.
constexpr int kFilePitchAngleZero = -20;
// Differs from the file's 111, so a backup taken before the restore can be told from one taken
// after it.
constexpr int kOldRollMaxRate = 77;

// The names of the report's step columns, in the order in which a gimbal goes through them.
const char *const kSteps[] = {"backup", "flash", "restart", "restore", "save", "verify"};

using Sims = std::vector<std::unique_ptr<GimbalSim>>;

// One line of CSV: fields apart at commas, a quoted field with its doubled quotes made single.
QStringList csvFields(const QString &line)
{
    // Begins with one empty field so that last() is valid from the first character on. An empty
    // line therefore gives one empty field, not none.
    QStringList fields{QString()};
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Must be tested before the single quote below, or a doubled quote would close and reopen
        // the field and be lost. For example, "a ""b"", c",d gives the two fields a "b", c and d.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.last() += '"';
            // Steps over the second quote of the pair, which has already been accounted for.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // Starts the next field even if nothing follows, so a,,b gives three fields and the
            // columns stay in line with the header.
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// The report as rows of named fields, CSV or JSON.
QList<QMap<QString, QString>> reportRows(const QString &path, bool json)
{
    QList<QMap<QString, QString>> rows;
    const QByteArray content = readFile(path);
    if (json) {
        for (const QJsonValue &value : QJsonDocument::fromJson(content).object().value("gimbals").toArray()) {
            QMap<QString, QString> row;
            const QJsonObject object = value.toObject();
            // Numbers are turned into text and strings are taken as they are. A null gives an
            // empty string, so an unset field looks the same from either format and the tests need
            // only one set of checks.
            for (auto it = object.begin(); it != object.end(); ++it)
                row.insert(it.key(), it.value().isDouble() ? QString::number(it.value().toDouble()) : it.value().toString());
            rows.append(row);
        }
        return rows;
    }
    // Trimming removes the final newline, which would otherwise add a row of empty fields. The
    // split relies on each row taking exactly one line.
    const QStringList lines = QString::fromUtf8(content).trimmed().split('\n');
    const QStringList header = csvFields(lines.first());
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = csvFields(line);
        QMap<QString, QString> row;
        // Stops at the shorter of the two lists. A field the line lacks is simply not in the map,
        // and value() then returns an empty string for it.
        for (int i = 0; i < header.size() && i < fields.size(); ++i)
            row.insert(header[i], fields[i]);
        rows.append(row);
    }
    return rows;
}

// Used for failure messages. A QMap iterates in key order, so the fields come out alphabetically
// and not in the report's column order.
QString rowText(const QMap<QString, QString> &row)
{
    QStringList parts;
    for (auto it = row.begin(); it != row.end(); ++it)
        parts << it.key() + '=' + it.value();
    return parts.join(", ");
}

} // namespace

// The tests share the firmware and parameter files that initTestCase() makes once, while every
// test, and every data row, starts simulators of its own. Flash contents, traces and parameter
// blocks therefore never carry over from one to the next.
class TestCliProvision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void provisionSetsUpEveryGimbal_data();
    void provisionSetsUpEveryGimbal();
    void oneFailingGimbalStopsAloneAndSaysWhere();
    void gimbalInItsBootLoaderIsFlashedWithoutBackup();
    void refusedFilesTouchNoGimbal_data();
    void refusedFilesTouchNoGimbal();
    void ctrlCStopsEveryGimbalAtASafePoint();
    void workerThatDiesLeavesARowThatSaysSo();

private:
    // Appends to the list and leaves the gimbals already in it alone, so a test can call it twice
    // with different simulator arguments.
    bool startSims(Sims &sims, int count, const QStringList &arguments = {});
    QStringList provisionArguments(const Sims &sims) const;

    // One folder for the whole class, so each test has to choose report, backup and firmware names
    // that no other test uses.
    QTemporaryDir dir;
    // The payload without its device word, which is what a flashed gimbal must hold; the firmware
    // member is the path of the file that has both.
    QByteArray image;
    QString firmware;
    QString parameters;
};

void TestCliProvision::initTestCase()
{
    // This runs before all tests, and Qt Test runs none of them if a check in here fails, so they
    // can rely on both files being there.
    image = randomBytes(kImageBytes);
    firmware = dir.filePath("firmware.syaf2");
    QVERIFY(writeFile(firmware, kHeaderWord + image));
    // The parameter file: a gimbal's own, with two values changed.
    GimbalSim source;
    QVERIFY2(source.start(), qPrintable(source.errorString()));
    QVERIFY(source.control(QStringLiteral("param %1 %2").arg(kRollMaxRateByte).arg(kFileRollMaxRate)).startsWith("ok"));
    QVERIFY(source.control(QStringLiteral("param %1 %2").arg(kPitchAngleZeroByte).arg(kFilePitchAngleZero)).startsWith("ok"));
    parameters = dir.filePath("batch.conf");
    // The command line's own backup writes the parameter file, so its format is the real one. The
    // values not changed above are the ones the simulator started with.
    const Run run = CliRun::run({"backup", "--port", source.portPath(), parameters});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
}

bool TestCliProvision::startSims(Sims &sims, int count, const QStringList &arguments)
{
    for (int i = 0; i < count; ++i) {
        // Held by pointer, so a gimbal stays at the same address while the vector grows, and a
        // test can swap two entries without touching the simulators.
        sims.push_back(std::make_unique<GimbalSim>());
        GimbalSim &sim = *sims.back();
        // The caller's arguments go after the common ones. The "param" command is sent only if the
        // start succeeded, because the || stops at the first failure.
        if (!sim.start(QStringList{"--flash-out", sim.filePath("flashed.bin"), "--state", sim.filePath("state.bin")}
                       + arguments)
            || !sim.control(QStringLiteral("param %1 %2").arg(kRollMaxRateByte).arg(kOldRollMaxRate)).startsWith("ok")) {
            qWarning("%s", qPrintable(sim.errorString()));
            return false;
        }
    }
    return true;
}

// Names the ports in the order of the list. The tests depend on that when they compare row i of
// the report with gimbal i.
QStringList TestCliProvision::provisionArguments(const Sims &sims) const
{
    QStringList arguments{"provision", "--firmware", firmware, "--parameters", parameters};
    for (const auto &sim : sims)
        arguments << "--port" << sim->portPath();
    return arguments;
}

void TestCliProvision::provisionSetsUpEveryGimbal_data()
{
    QTest::addColumn<int>("gimbals");
    QTest::addColumn<bool>("json");
    QTest::newRow("one gimbal, CSV report") << 1 << false;
    QTest::newRow("four at once, CSV report") << 4 << false;
    QTest::newRow("four at once, JSON report") << 4 << true;
}

void TestCliProvision::provisionSetsUpEveryGimbal()
{
    QFETCH(int, gimbals);
    QFETCH(bool, json);
    Sims sims;
    QVERIFY(startSims(sims, gimbals));
    // Makes the row's name usable in a path: "four at once, CSV report" becomes "four at once-CSV
    // report". Each row gets its own report and backup folder, so no row can read what another one
    // left.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1String(", "), QLatin1String("-"));
    const QString backups = dir.filePath(QStringLiteral("backups-%1").arg(tag));
    const QString report = dir.filePath(QStringLiteral("report-%1").arg(tag));
    QStringList arguments = provisionArguments(sims) << "--report" << report << "--backup-dir" << backups;
    if (json)
        arguments << "--json";
    const Run run = CliRun::run(arguments);
    QVERIFY2(run.finished, "provision did not end");
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));

    const auto rows = reportRows(report, json);
    QCOMPARE(rows.size(), gimbals);
    const QString imageSha = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
    // The simulators' ports all have the same name: each backup must still be a file of its own.
    QSet<QString> backupFiles;
    for (const auto &row : rows)
        backupFiles.insert(row.value("backupFile"));
    // A set keeps equal names once, so two gimbals sharing a backup file, or two rows without one,
    // make it smaller than the number of gimbals.
    QCOMPARE(backupFiles.size(), gimbals);
    for (int i = 0; i < gimbals; ++i) {
        GimbalSim &sim = *sims[i];
        const auto &row = rows[i];
        QVERIFY2(row.value("port") == sim.portPath(), qPrintable(rowText(row)));
        QVERIFY2(row.value("result") == "success" && row.value("stoppedAt").isEmpty(), qPrintable(rowText(row)));
        for (const char *step : kSteps)
            QVERIFY2(row.value(step) == "success", qPrintable(QStringLiteral("%1: %2").arg(step, rowText(row))));
        // Two different versions show that the gimbal was asked again after its restart and that
        // the first answer was not simply repeated.
        QVERIFY2(row.value("firmwareBefore") == "1.20" && row.value("firmwareAfter") == "1.30", qPrintable(rowText(row)));
        QVERIFY2(row.value("seconds").toDouble() > 0, qPrintable(rowText(row)));
        // The backup holds what the gimbal had before, and lies in the folder asked for.
        const QString backup = row.value("backupFile");
        QCOMPARE(QFileInfo(backup).absolutePath(), QFileInfo(backups).absoluteFilePath());
        // The backup must hold 77. A value of 111 would mean it was taken after the restore, and a
        // missing key reads as 0.
        QCOMPARE(QSettings(backup, QSettings::IniFormat).value("LUMK4R_roll_max_rate").toInt(), kOldRollMaxRate);
        // The image in the flash, the file's values in the block and in the saved state.
        QVERIFY2(readFile(sim.filePath("flashed.bin")) == image, qPrintable(QStringLiteral("gimbal %1's flash").arg(i)));
        // The same image checked a second way, through the hash the simulator reports of its own
        // flash.
        QCOMPARE(sim.dump().value("flash_sha256").toString(), imageSha);
        const QByteArray block = sim.parameterBlock();
        // The casts fix how each byte is read, since plain char may or may not be signed: the rate
        // is unsigned, the angle signed.
        QCOMPARE(int(quint8(block.at(kRollMaxRateByte))), kFileRollMaxRate);
        QCOMPARE(int(qint8(block.at(kPitchAngleZeroByte))), kFilePitchAngleZero);
        // Equality of the whole block shows that the save came after the restore. An earlier save
        // would have left the 77 in the file.
        QCOMPARE(readFile(sim.filePath("state.bin")), block);
    }
    // With --json the standard output must be a single JSON document; without it, it holds
    // progress lines and a closing table.
    if (json) {
        const QJsonObject summary = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(summary.value("gimbals").toArray().size(), gimbals);
        QCOMPARE(summary.value("result").toString(), QStringLiteral("success"));
    } else {
        const QString out = QString::fromLocal8Bit(run.out);
        for (const auto &sim : sims) {
            // The gimbals work side by side and their lines mix, so each line is looked up
            // together with the path of the port it belongs to.
            for (const char *line : {": flashing 100%", ": saving to the gimbal's flash", ": done in "})
                QVERIFY2(out.contains(sim->portPath() + QLatin1String(line)), qPrintable(out));
            // The path is escaped because it may contain characters that mean something in a
            // regular expression. The multiline option lets ^ match at the start of the table row.
            QVERIFY2(QRegularExpression(QStringLiteral("^%1 +success +1.20 +1.30 ").arg(QRegularExpression::escape(sim->portPath())),
                                        QRegularExpression::MultilineOption)
                         .match(out).hasMatch(),
                     qPrintable(out));
        }
    }
}

void TestCliProvision::oneFailingGimbalStopsAloneAndSaysWhere()
{
    Sims sims;
    QVERIFY(startSims(sims, 3));
    // The third of four: its loader refuses every block.
    QVERIFY(startSims(sims, 1, {"--loader-fail", "4:21"}));
    // Moves the failing gimbal from the end to index 2. Healthy ones now stand on both sides of
    // it, so the test notices a failure that stops those before it as well as those after it.
    std::swap(sims[2], sims[3]);
    const QString report = dir.filePath("report-one-failing.csv");
    const QByteArray blockBefore = sims[2]->parameterBlock();
    const Run run = CliRun::run(provisionArguments(sims) << "--report" << report);
    QVERIFY2(run.finished, "provision did not end");
    // Leaves the exact code open: a mixed batch must count neither as a success nor as cancelled.
    QVERIFY2(run.exitCode != Success && run.exitCode != Cancelled, qPrintable(explain(run)));

    const auto rows = reportRows(report, false);
    QCOMPARE(rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto &row = rows[i];
        QCOMPARE(row.value("port"), sims[i]->portPath());
        if (i != 2) {
            QVERIFY2(row.value("result") == "success" && row.value("verify") == "success", qPrintable(rowText(row)));
            QVERIFY2(readFile(sims[i]->filePath("flashed.bin")) == image, qPrintable(QStringLiteral("gimbal %1's flash").arg(i)));
            continue;
        }
        QVERIFY2(row.value("stoppedAt") == "flash", qPrintable(rowText(row)));
        // The backup comes before the flash, so it must still be reported as done for the gimbal
        // that fails.
        QVERIFY2(row.value("backup") == "success" && row.value("flash") != "success", qPrintable(rowText(row)));
        QVERIFY2(row.value("result").toStdString() != "success" && !row.value("message").isEmpty(), qPrintable(rowText(row)));
        // Steps that were never begun stay empty, which keeps them apart from a step that was
        // tried and failed.
        for (const char *step : {"restart", "restore", "save", "verify"})
            QVERIFY2(row.value(step).isEmpty(), qPrintable(QStringLiteral("%1 after a failed flash: %2").arg(step, rowText(row))));
        // The block was set to a rate of 77 at the start and the file carries 111, so a restore
        // after the failed flash would show here.
        QCOMPARE(sims[i]->parameterBlock(), blockBefore);
    }
}

void TestCliProvision::gimbalInItsBootLoaderIsFlashedWithoutBackup()
{
    GimbalSim sim;
    // An empty list means the image file could not be written. Starting without these arguments
    // would give a gimbal with working firmware and test something else.
    const QStringList erased = sim.erasedFlashArguments();
    QVERIFY2(!erased.isEmpty(), "the erased flash image could not be written");
    QVERIFY2(sim.start(erased + QStringList{"--flash-out", sim.filePath("flashed.bin")}), qPrintable(sim.errorString()));
    const QString report = dir.filePath("report-in-loader.csv");
    const Run run = CliRun::run({"provision", "--firmware", firmware, "--parameters", parameters, "--port",
                                 sim.portPath(), "--report", report, "--backup-dir", dir.filePath("loader-backups")});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    const auto rows = reportRows(report, false);
    QCOMPARE(rows.size(), 1);
    // The backup column says "skipped" and is not empty, and there is no earlier version to
    // report. The later steps must still run to a successful verify.
    QVERIFY2(rows[0].value("backup") == "skipped" && rows[0].value("backupFile").isEmpty()
                 && rows[0].value("firmwareBefore").isEmpty() && rows[0].value("verify") == "success",
             qPrintable(rowText(rows[0])));
    QVERIFY(readFile(sim.filePath("flashed.bin")) == image);
    // The restore works without a backup because its values come from the parameter file.
    QCOMPARE(int(quint8(sim.parameterBlock().at(kRollMaxRateByte))), kFileRollMaxRate);
}

void TestCliProvision::refusedFilesTouchNoGimbal_data()
{
    QTest::addColumn<QString>("which");   // "firmware" or "parameters"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing firmware") << "firmware" << QByteArray() << false;
    // The device word is right, so the length of the 17 bytes behind it is all there is to refuse.
    QTest::newRow("firmware of no whole granule") << "firmware" << (kHeaderWord + QByteArray(17, 'x')) << true;
    QTest::newRow("missing parameter file") << "parameters" << QByteArray() << false;
    // A key the program knows with a word for its value, so the refusal is about the value and not
    // about an unknown name.
    QTest::newRow("parameter value not a number") << "parameters" << QByteArray("LUMK4R_roll_max_rate=fast\n") << true;
}

void TestCliProvision::refusedFilesTouchNoGimbal()
{
    QFETCH(QString, which);
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    Sims sims;
    QVERIFY(startSims(sims, 2));
    const QString bad = dir.filePath("refused." + which);
    // Two rows share each path, so a file left by one must not make the "missing" row find
    // something, whatever order they run in.
    QFile::remove(bad);
    if (exists)
        QVERIFY(writeFile(bad, content));
    // Exactly one of the two files is replaced and the other stays good, which ties the refusal to
    // the file under test.
    QStringList arguments{"provision", "--firmware", which == "firmware" ? bad : firmware, "--parameters",
                          which == "parameters" ? bad : parameters};
    for (const auto &sim : sims)
        arguments << "--port" << sim->portPath();
    const Run run = CliRun::run(arguments);
    QVERIFY2(run.exitCode == BadFile, qPrintable(explain(run)));
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(bad), qPrintable(explain(run)));
    // Stronger than finding the flash unchanged: both files must have been checked before the
    // first port is opened.
    for (const auto &sim : sims)
        QVERIFY2(sim->trace([](const QJsonObject &e) { return e.value("event") == "host-open"; }).isEmpty(),
                 "a gimbal's port was opened for a refused file");
}

void TestCliProvision::ctrlCStopsEveryGimbalAtASafePoint()
{
    // Paced at the gimbal's baud rate with a long image, so that the flashes are still going.
    const QString longFirmware = dir.filePath("long.syaf2");
    // At 115200 baud, with about ten bits on the line for each byte, 32768 bytes take nearly three
    // seconds, which leaves time for the signal to land in the middle of the flash.
    QVERIFY(writeFile(longFirmware, kHeaderWord + randomBytes(32 * 1024)));
    Sims sims;
    QVERIFY(startSims(sims, 2, {"--baud", "115200"}));
    const QByteArray blockBefore = sims[0]->parameterBlock();
    const QString report = dir.filePath("report-cancelled.csv");
    // Started directly and not through CliRun::run, because the test needs the process number
    // while the program is still running.
    QProcess cli;
    cli.start(QStringLiteral(LUMK4R_CLI), {"provision", "--firmware", longFirmware, "--parameters", parameters, "--port",
                                           sims[0]->portPath(), "--port", sims[1]->portPath(), "--report", report,
                                           "--backup-dir", dir.filePath("cancelled-backups")});
    QByteArray out;
    // The macro evaluates its condition again at each poll, so += gathers the output and finds the
    // text even when it arrives in two pieces. A line with 100% does not match.
    QTRY_VERIFY2_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains(": flashing 10%"), "no flash progress came",
                              kRunTimeoutMs);
    // The signal goes to the program's own process alone, whereas a terminal would send it to the
    // whole foreground group. The program has to pass the stop on to its workers itself.
    QCOMPARE(::kill(pid_t(cli.processId()), SIGINT), 0);
    QVERIFY2(cli.waitForFinished(kRunTimeoutMs), "provision did not end after Ctrl+C");
    out += cli.readAllStandardOutput();
    // A process killed by the signal would count as a crash. A normal exit shows that the signal
    // was handled and the program ended by itself.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), int(Cancelled));

    const auto rows = reportRows(report, false);
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(rows[i].value("result") == "cancelled" && rows[i].value("stoppedAt") == "flash", qPrintable(rowText(rows[i])));
        QVERIFY2(rows[i].value("restore").isEmpty(), qPrintable(rowText(rows[i])));
        GimbalSim &sim = *sims[i];
        QVERIFY2(!sim.trace([](const QJsonObject &e) { return e.value("event") == "host-close"; }).isEmpty(),
                 "the gimbal's port was not closed");
        // A gimbal stopped halfway holds an incomplete image, so it must stay in its loader and
        // not be told to start that image.
        QVERIFY2(sim.trace([](const QJsonObject &e) { return e.value("event") == "loader-exit"; }).isEmpty(),
                 "a cancelled flash started the firmware");
        // One saved block serves for both gimbals, because startSims() set them up alike.
        QCOMPARE(sim.parameterBlock(), blockBefore);
    }
}

void TestCliProvision::workerThatDiesLeavesARowThatSaysSo()
{
    const QString longFirmware = dir.filePath("long-for-a-dying-worker.syaf2");
    QVERIFY(writeFile(longFirmware, kHeaderWord + randomBytes(32 * 1024)));
    Sims sims;
    // Paced as in the Ctrl+C test, so that the worker is still flashing when it is killed.
    QVERIFY(startSims(sims, 2, {"--baud", "115200"}));
    const QString report = dir.filePath("report-dying-worker.csv");
    QProcess cli;
    cli.start(QStringLiteral(LUMK4R_CLI), {"provision", "--firmware", longFirmware, "--parameters", parameters, "--port",
                                           sims[0]->portPath(), "--port", sims[1]->portPath(), "--report", report,
                                           "--backup-dir", dir.filePath("dying-backups")});
    QByteArray out;
    QTRY_VERIFY2_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains(": flashing 10%"), "no flash progress came",
                              kRunTimeoutMs);
    // The first gimbal's worker: the program's child whose command line names its port.
    QProcess children;
    // -P limits the search to children of this program and -f matches the whole command line, so
    // the port's path picks the right worker out of the two.
    children.start("pgrep", {"-P", QString::number(cli.processId()), "-f", "worker.*" + sims[0]->portPath()});
    QVERIFY(children.waitForFinished(kRunTimeoutMs));
    const QStringList pids = QString::fromLatin1(children.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Checked before the kill, so that the signal never goes to a guess among several processes.
    QCOMPARE(pids.size(), 1);
    // SIGKILL cannot be caught, so the worker has no chance to report anything and the parent has
    // to write the row by itself.
    QCOMPARE(::kill(pid_t(pids.first().toLongLong()), SIGKILL), 0);
    QVERIFY2(cli.waitForFinished(kRunTimeoutMs), "provision did not end after a worker died");
    QCOMPARE(cli.exitCode(), 1);

    const auto rows = reportRows(report, false);
    QCOMPARE(rows.size(), 2);
    // The message must also say what the gimbal was doing when the worker died, which the parent
    // can know only from the progress it had received until then.
    QVERIFY2(rows[0].value("result") == "failed" && rows[0].value("message").contains("ended without a report")
                 && rows[0].value("message").contains("flashing"),
             qPrintable(rowText(rows[0])));
    // The other worker is a process of its own and must carry on to the end, although the batch as
    // a whole exits with 1.
    QVERIFY2(rows[1].value("result") == "success", qPrintable(rowText(rows[1])));
}

QTEST_GUILESS_MAIN(TestCliProvision)
#include "tst_cliprovision.moc"
