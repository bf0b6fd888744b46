// What lumk4r-cli writes for its user, run as a process against a simulated gimbal: standard
// error free of the link's log lines unless asked for, the firmware version as the Info page
// writes it, a backup refused before it makes a folder, a restore refusal naming every key at
// fault as the program names its parameter.

#include "clirun.h"
#include "gimbalsim.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Unscoped, so the names compare straight with the int exitCode. The -1 that Run starts with
// matches neither.
enum Exit { Success = 0, BadFile = 3 };

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment of a plain run: no logging rules of the test's own surroundings.
QProcessEnvironment plainEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Left in place, a rule from the developer's shell could turn the debug lines on and make the
    // run that expects an empty standard error fail.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    return environment;
}

// The default environment is built anew at each call. A caller that wants logging rules passes a
// plain environment with the rule added.
Run runCli(const QStringList &arguments, const QProcessEnvironment &environment = plainEnvironment())
{
    const CliRun::Run done = CliRun::run(arguments, QString(), environment);
    Run run;
    run.exitCode = done.exitCode;
    run.out = QString::fromLocal8Bit(done.out);
    // For a run that did not end, this note takes the place of its standard error, so the failure
    // text made by explain() says what happened.
    run.err = done.finished ? QString::fromLocal8Bit(done.err) : QStringLiteral("(lumk4r-cli did not end)");
    return run;
}

QString explain(const Run &run)
{
    // The two output texts go into one arg() call, after the number. A "%2" or "%3" that the
    // program itself printed is then not taken for a place marker.
    return QStringLiteral("exit %1, out: %2 err: %3").arg(run.exitCode).arg(run.out, run.err);
}

bool sawHostOpen(const GimbalSim &sim)
{
    return !sim.trace([](const QJsonObject &e) { return e.value("event") == "host-open"; }).isEmpty();
}

// The link's log lines of a connect and a parameter read, the program's debug text among them.
QStringList linkLogLines(const QString &port)
{
    // The last two lines are fixed text, so they hold only for a simulator started with its
    // default parameters. They are searched for with contains(), so whatever prefix the log puts
    // before them does not matter.
    return {"connecting on " + port, "gimbal connected on " + port, "gimbalParam.index[3]=0",
            "parameter block read: 01 01 01 01 1e 3c 3c"};
}

} // namespace

class TestCliOutput : public QObject
{
    Q_OBJECT

private slots:
    void plainRunWritesNoLogLines_data();
    void plainRunWritesNoLogLines();
    void logLinesShowWhenAskedFor_data();
    void logLinesShowWhenAskedFor();
    void infoWritesTheVersionAsTheInfoPageDoes();
    void backupIntoAMissingFolderIsRefusedAndMakesNothing();
    void refusedRestoreNamesEveryKeyAtFault();

private:
    // Shared by the tests of this object and removed with it. Tests that write here use different
    // file names (plain.conf, edited.conf) so that they do not meet.
    QTemporaryDir dir;
};

void TestCliOutput::plainRunWritesNoLogLines_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("info") << "info";
    QTest::newRow("backup") << "backup";
}

void TestCliOutput::plainRunWritesNoLogLines()
{
    QFETCH(QString, command);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QStringList arguments{command, "--port", sim.portPath()};
    // backup takes the file to write as its last argument; info takes none.
    if (command == "backup")
        arguments << dir.filePath("plain.conf");

    const Run run = runCli(arguments);
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    QVERIFY2(run.err.isEmpty(), qPrintable("standard error holds: " + run.err));
    // Standard output is searched as well, since log lines that had merely moved there would leave
    // standard error empty.
    QVERIFY2(!run.out.contains("gimbalParam") && !run.out.contains("lumk4r."), qPrintable(run.out));
}

void TestCliOutput::logLinesShowWhenAskedFor_data()
{
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("rules");
    // Each row uses one way of asking and leaves the other out, so each is shown to be enough by
    // itself.
    QTest::newRow("--verbose") << true << QString();
    QTest::newRow("QT_LOGGING_RULES") << false << "lumk4r.*.debug=true";
}

void TestCliOutput::logLinesShowWhenAskedFor()
{
    QFETCH(bool, verbose);
    QFETCH(QString, rules);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QProcessEnvironment environment = plainEnvironment();
    // In the --verbose row the variable stays unset, not set to an empty text.
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    QStringList arguments{"info", "--port", sim.portPath()};
    if (verbose)
        arguments << "--verbose";

    const Run run = runCli(arguments, environment);
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    for (const QString &line : linkLogLines(sim.portPath()))
        QVERIFY2(run.err.contains(line), qPrintable("standard error lacks \"" + line + "\": " + run.err));
    // The result stays on standard output, alone.
    QVERIFY2(run.out.startsWith("port:") && !run.out.contains("gimbalParam"), qPrintable(run.out));
}

void TestCliOutput::infoWritesTheVersionAsTheInfoPageDoes()
{
    GimbalSim sim;
    // The version is given in tenths: 13 is written as 1.30, with two decimals.
    QVERIFY2(sim.start({"--firmware-version", "13"}), qPrintable(sim.errorString()));

    Run run = runCli({"info", "--port", sim.portPath()});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    // The line break belongs to the expected text, so nothing may follow the second decimal.
    QVERIFY2(run.out.contains("firmware version: 1.30\n"), qPrintable(run.out));

    run = runCli({"info", "--port", sim.portPath(), "--json"});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // toString() gives an empty text for a JSON number, so this also requires the version to be a
    // string, which keeps the final zero. The plain 13 stands beside it for programs to compare.
    QCOMPARE(result.value("firmwareVersion").toString(), QString("1.30"));
    QCOMPARE(result.value("firmwareVersionTimes10").toInt(), 13);
}

void TestCliOutput::backupIntoAMissingFolderIsRefusedAndMakesNothing()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // A folder of its own, not the shared dir: files left there by other tests would make the
    // isEmpty() check below fail.
    QTemporaryDir empty;
    // filePath() only joins the names; nothing is created on disk.
    const QString missing = empty.filePath("not-made");

    const Run run = runCli({"backup", "--port", sim.portPath(), missing + "/gimbal.conf"});
    QVERIFY2(run.exitCode == BadFile, qPrintable(explain(run)));
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(missing)), qPrintable(run.err));
    // Looking at the parent covers both cases, a folder made without its file and a file written
    // elsewhere beside it.
    QVERIFY2(QDir(empty.path()).isEmpty(), "the backup made the folder or a file");
    QVERIFY2(!sawHostOpen(sim), "the gimbal's port was opened for a backup that cannot be written");
}

void TestCliOutput::refusedRestoreNamesEveryKeyAtFault()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // A backup the user has edited by hand, three keys spoilt.
    const QString file = dir.filePath("edited.conf");
    // Starting from the program's own backup means that only the three keys changed below can be
    // at fault.
    Run run = runCli({"backup", "--port", sim.portPath(), file});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    {
        // The inner block matters: QSettings writes its changes out at the latest when it is
        // destroyed, and the file has to be complete before restore reads it. The edits cover
        // three kinds of fault: a key that is gone, a text where a number belongs, and a number
        // above 255.
        QSettings edited(file, QSettings::IniFormat);
        edited.remove("LUMK4R_motor_torque_pan");
        edited.setValue("LUMK4R_roll_max_rate", "fast");
        edited.setValue("LUMK4R_index1", 300);
    }
    // Taken after the backup and before the restore, so that a difference found at the end comes
    // from the restore.
    const QString blockBefore = sim.dump().value("params").toString();

    run = runCli({"restore", "--port", sim.portPath(), file});
    QVERIFY2(run.exitCode == BadFile, qPrintable(explain(run)));
    // Each named as the program's basic page and its import name it, its key beside it.
    const QStringList expected{file + " is refused, 3 keys at fault:",
                               "  Max Rotation Speed: Roll (LUMK4R_roll_max_rate) is \"fast\", not a whole number",
                               "  RC Mapping: MODE (LUMK4R_index1) is 300, outside 0 to 255",
                               "  Motor Torque: Pan (LUMK4R_motor_torque_pan) is missing"};
    for (const QString &line : expected)
        QVERIFY2(run.err.contains(line), qPrintable("the refusal lacks \"" + line + "\": " + run.err));
    QCOMPARE(sim.dump().value("params").toString(), blockBefore);
}

// Supplies main() with a QCoreApplication, so no display is needed. The include after it brings in
// the moc code that a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
