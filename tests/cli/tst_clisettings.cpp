// lumk4r-cli's commands on one gimbal's settings and its commands, run as a process against the
// simulated gimbal: what reaches the gimbal's block and its flash, what is printed, and what is
// refused before anything is sent.

#include "clirun.h"
#include "gimbalsim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace CliRun;

namespace {

// The exit codes as --help documents them.
enum Exit { Success = 0, Failed = 1, Usage = 2, BadFile = 3, NoAnswer = 5, Different = 8 };

// Bytes of the parameter block, as the simulator's factory block has them.
constexpr int kRollMaxRateByte = 4;
// A signed value, unlike the rates and torques, so the tests read this byte through qint8.
constexpr int kPitchAngleMinByte = 10;
constexpr int kTiltDirectionByte = 16;
constexpr int kReceiverTypeByte = 0;
constexpr int kMotorTorquePanByte = 34;

// Tells whether the program opened the port at all, which is stricter than asking whether it sent
// anything.
bool sawHostOpen(const GimbalSim &sim)
{
    return !sim.trace([](const QJsonObject &e) { return e.value("event") == "host-open"; }).isEmpty();
}

// Counts only entries the simulator received under the "gimbal" protocol. An entry without a
// command number reads as 0, and the tests ask for 1 to 5, so it is never taken for a match.
bool sawCommand(const GimbalSim &sim, int command)
{
    return !sim.trace([command](const QJsonObject &e) {
                   return e.value("dir") == "rx" && e.value("proto") == "gimbal" && e.value("command").toInt() == command;
               }).isEmpty();
}

} // namespace

// Each test starts its own simulator, so traces and parameter blocks begin fresh. Only the
// temporary folder is shared, and the file names in it differ from test to test.
class TestCliSettings : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesTheBlockIntoTheGimbalsFlash_data();
    void saveWritesTheBlockIntoTheGimbalsFlash();
    void getPrintsKeyNameValueAndRange_data();
    void getPrintsKeyNameValueAndRange();
    void getJsonHoldsEveryParameterAsTheGimbalHasIt();
    void setWritesByKeyPageNameAndWord();
    void setRefusalChangesNothing_data();
    void setRefusalChangesNothing();
    void verifyComparesTheGimbalWithTheFile();
    void commandsWaitForTheGimbalsAnswer_data();
    void commandsWaitForTheGimbalsAnswer();
    void sensorCalibrationNeedsYes();
    void helpNamesTheNewCommandsAndCodes();

private:
    QTemporaryDir dir;
};

void TestCliSettings::saveWritesTheBlockIntoTheGimbalsFlash_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << "save";
    QTest::newRow("restore --save") << "restore";
    QTest::newRow("set --save") << "set";
}

void TestCliSettings::saveWritesTheBlockIntoTheGimbalsFlash()
{
    QFETCH(QString, command);
    GimbalSim sim;
    QVERIFY2(sim.start({"--state", sim.filePath("state.bin")}), qPrintable(sim.errorString()));
    // Changes the gimbal's memory after its start, so the state file can match the block at the
    // end only if something saved it.
    QVERIFY(sim.control("param 4 77").startsWith("ok"));
    QStringList arguments{command, "--port", sim.portPath()};
    if (command == "restore") {
        const QString file = dir.filePath("saved.conf");
        QVERIFY(writeFile(file, ""));
        Run backup = CliRun::run({"backup", "--port", sim.portPath(), file});
        QVERIFY2(backup.exitCode == Success, qPrintable(explain(backup)));
        // Replaces the 77 that was just backed up, so the final 77 can have come only from the
        // file that is restored.
        QVERIFY(sim.control("param 4 12").startsWith("ok"));
        arguments << "--save" << file;
    } else if (command == "set") {
        arguments << "--save" << "roll_max_rate=77";
    }
    const Run run = CliRun::run(arguments);
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    QVERIFY2(QString::fromLocal8Bit(run.out).contains("saved to the gimbal's flash"), qPrintable(explain(run)));
    QCOMPARE(quint8(sim.parameterBlock().at(kRollMaxRateByte)), quint8(77));
    // Compares the whole block and not just the changed byte: saving stores everything the gimbal
    // holds.
    QCOMPARE(readFile(sim.filePath("state.bin")), sim.parameterBlock());
}

void TestCliSettings::getPrintsKeyNameValueAndRange_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");  // a regular expression for one line of the table
    QTest::addColumn<int>("lines");     // of the table, with its header

    QTest::newRow("by file key") << QStringList{"LUMK4R_motor_torque_pan"}
                                 << "^LUMK4R_motor_torque_pan +Motor Torque: Pan +90 +0 to 200$" << 2;
    // In " +-90" the plus belongs to the space before it, so this reads as one or more spaces and
    // then -90.
    QTest::newRow("by key without its prefix") << QStringList{"pitch_angle_min"}
                                               << "^LUMK4R_pitch_angle_min +Angle Limit: Tilt Min +-90 +-90 to 125$" << 2;
    // Besides the number 1 the table must show the word for it, SBUS. The brackets are escaped
    // because they are literal text.
    QTest::newRow("by page name, with the page's word") << QStringList{"Receiver Type"}
                                                        << "^LUMK4R_receiver_type +Receiver Type +1 \\(SBUS\\) +0 to 1$" << 2;
    // Without a name the command prints every parameter: 35 of them and the header make the 36
    // lines.
    QTest::newRow("all of them") << QStringList{} << "^LUMK4R_index2 +RC Mapping: PAN +4 \\(Channel 4\\) +0 to 18$" << 36;
    // Only the name is translated. The key and the range stay as they are, so a script can read
    // the table in either language.
    QTest::newRow("in Chinese") << QStringList{"--lang", "zh", "LUMK4R_motor_torque_pan"}
                                << QStringLiteral("^LUMK4R_motor_torque_pan +电机扭矩：航向 +90 +0 to 200$") << 2;
}

void TestCliSettings::getPrintsKeyNameValueAndRange()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QFETCH(int, lines);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const Run run = CliRun::run(QStringList{"get", "--port", sim.portPath()} + arguments);
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    // Decoded as UTF-8, which the row with the Chinese name depends on.
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(QRegularExpression(line, QRegularExpression::MultilineOption).match(out).hasMatch(), qPrintable(out));
    QCOMPARE(out.trimmed().split('\n').size(), lines);
}

void TestCliSettings::getJsonHoldsEveryParameterAsTheGimbalHasIt()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // A negative value within the range of -35 to 40. As an unsigned byte it would read 249, so
    // the check below also covers the sign.
    QVERIFY(sim.control("param 13 -7").startsWith("ok"));
    const Run run = CliRun::run({"get", "--port", sim.portPath(), "--json"});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    const QJsonArray parameters = QJsonDocument::fromJson(run.out).object().value("parameters").toArray();
    QCOMPARE(parameters.size(), 35);
    // Without this flag a missing entry would go unnoticed, as the loop would just never reach the
    // comparisons for it.
    bool sawRollZero = false;
    for (const QJsonValue &p : parameters) {
        const QJsonObject o = p.toObject();
        // The direction parameters are left out because a reversed one is held as -1, which need
        // not lie within the range given for it.
        QVERIFY2(o.value("minimum").toInt() <= o.value("value").toInt() || o.value("key").toString().startsWith("LUMK4R_dir"),
                 qPrintable(o.value("key").toString()));
        if (o.value("key") == "LUMK4R_roll_angle_zero") {
            sawRollZero = true;
            QCOMPARE(o.value("value").toInt(), -7);
            QCOMPARE(o.value("name").toString(), QStringLiteral("Init Angle: Roll"));
            QCOMPARE(o.value("minimum").toInt(), -35);
            QCOMPARE(o.value("maximum").toInt(), 40);
        }
    }
    QVERIFY2(sawRollZero, "no LUMK4R_roll_angle_zero");
}

void TestCliSettings::setWritesByKeyPageNameAndWord()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // One call covers each way of writing an assignment: the full key, a page name with a colon
    // and a space in it, a value given as a word, a key without its prefix, and a negative number.
    const Run run = CliRun::run({"set", "--port", sim.portPath(), "LUMK4R_roll_max_rate=150", "Motor Torque: Pan=95",
                                 "Receiver Type=Covention", "dir0=Reversed", "pitch_angle_min=-60"});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    const QByteArray block = sim.parameterBlock();
    // 150 does not fit a signed byte and would read as -106, hence the unsigned cast on both
    // sides.
    QCOMPARE(quint8(block.at(kRollMaxRateByte)), quint8(150));
    QCOMPARE(quint8(block.at(kMotorTorquePanByte)), quint8(95));
    QCOMPARE(quint8(block.at(kReceiverTypeByte)), quint8(0));
    // The word "Reversed" stands for -1 in the block, not for 1.
    QCOMPARE(qint8(block.at(kTiltDirectionByte)), qint8(-1));
    QCOMPARE(qint8(block.at(kPitchAngleMinByte)), qint8(-60));
    // Nothing was saved: the gimbal holds the values in its memory only.
    QVERIFY2(!sawCommand(sim, 3), "set without --save saved");
}

void TestCliSettings::setRefusalChangesNothing_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("named");      // what the refusal must name
    QTest::addColumn<bool>("portOpened");    // the check needs the gimbal's other values

    QTest::newRow("above the range") << QStringList{"roll_max_rate=201"} << "LUMK4R_roll_max_rate" << false;
    QTest::newRow("below the range") << QStringList{"pitch_angle_min=-91"} << "LUMK4R_pitch_angle_min" << false;
    // 128 is the first number a signed byte cannot hold; stored unchecked it would turn into -128.
    QTest::newRow("beyond a signed byte") << QStringList{"roll_angle_max=128"} << "LUMK4R_roll_angle_max" << false;
    QTest::newRow("not a number") << QStringList{"motor_torque_roll=strong"} << "LUMK4R_motor_torque_roll" << false;
    QTest::newRow("no such parameter") << QStringList{"warp_speed=9"} << "warp_speed" << false;
    // The good assignment comes first, so a program that writes as it reads its arguments would
    // already have changed the gimbal.
    QTest::newRow("one good, one refused") << QStringList{"roll_max_rate=50", "heading_max_rate=300"}
                                           << "LUMK4R_heading_max_rate" << false;
    // Two spellings of one key. They must be recognised as the same parameter, and neither value
    // may quietly win.
    QTest::newRow("the same twice") << QStringList{"roll_max_rate=50", "LUMK4R_roll_max_rate=60"}
                                    << "LUMK4R_roll_max_rate" << false;
    // 50 lies within this parameter's own range of -90 to 125. It is wrong only against the upper
    // limit the gimbal holds, so here the port has to be opened and the block read first.
    QTest::newRow("lowest limit above the highest") << QStringList{"roll_max_rate=50", "pitch_angle_min=50"}
                                                    << "LUMK4R_pitch_angle_min" << true;
}

void TestCliSettings::setRefusalChangesNothing()
{
    QFETCH(QStringList, words);
    QFETCH(QString, named);
    QFETCH(bool, portOpened);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QByteArray before = sim.parameterBlock();
    const Run run = CliRun::run(QStringList{"set", "--port", sim.portPath()} + words);
    QVERIFY2(run.exitCode == Usage, qPrintable(explain(run)));
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(named), qPrintable(explain(run)));
    QCOMPARE(sim.parameterBlock(), before);
    // Looks for the write itself, request 1, because a write of the old values would leave the
    // block looking unchanged.
    QVERIFY2(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx" && e.value("request").toInt() == 1; })
                 .isEmpty(),
             "a refused set wrote the parameter block");
    // Checked in both directions: most rows must be refused with the port still closed, and the
    // last one must have opened it.
    QCOMPARE(sawHostOpen(sim), portOpened);
}

void TestCliSettings::verifyComparesTheGimbalWithTheFile()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString file = dir.filePath("expected.conf");
    QVERIFY(writeFile(file, ""));
    // The expected file is a backup of this same gimbal, so the first verify compares equal values
    // and must succeed.
    Run run = CliRun::run({"backup", "--port", sim.portPath(), file});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));

    run = CliRun::run({"verify", "--port", sim.portPath(), file});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    QVERIFY2(QString::fromLocal8Bit(run.out).contains("holds the settings of"), qPrintable(explain(run)));

    QVERIFY(sim.control("param 4 99").startsWith("ok"));
    // Two changes of different kinds: a plain number, and a direction whose -1 has to be reported
    // as a word.
    QVERIFY(sim.control("param 17 -1").startsWith("ok"));
    run = CliRun::run({"verify", "--port", sim.portPath(), file});
    QVERIFY2(run.exitCode == Different, qPrintable(explain(run)));
    const QString out = QString::fromLocal8Bit(run.out);
    // The file's 30 is the value the simulator started with, since the backup was taken before the
    // change to 99.
    QVERIFY2(out.contains("Max Rotation Speed: Roll (LUMK4R_roll_max_rate): the gimbal has 99, the file 30"), qPrintable(out));
    QVERIFY2(out.contains("RC Mapping: MODE Rev. (LUMK4R_dir1): the gimbal has Reversed, the file Normal"), qPrintable(out));
    QVERIFY2(out.contains("2 of the gimbal's settings differ"), qPrintable(out));

    // With --json the same comparison must give the same exit code, so a script can rely on either
    // the code or the document.
    run = CliRun::run({"verify", "--port", sim.portPath(), file, "--json"});
    QCOMPARE(run.exitCode, int(Different));
    const QJsonObject result = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(result.value("result").toString(), QStringLiteral("different"));
    QCOMPARE(result.value("differences").toArray().size(), 2);

    // A file the import would refuse is refused before the port is opened.
    GimbalSim untouched;
    // A second simulator is needed because the first one's trace already holds the port openings
    // of the earlier runs.
    QVERIFY2(untouched.start(), qPrintable(untouched.errorString()));
    const QString bad = dir.filePath("bad.conf");
    QVERIFY(writeFile(bad, "LUMK4R_roll_max_rate=fast\n"));
    run = CliRun::run({"verify", "--port", untouched.portPath(), bad});
    QVERIFY2(run.exitCode == BadFile, qPrintable(explain(run)));
    QVERIFY2(!sawHostOpen(untouched), "the port was opened for a refused file");
}

void TestCliSettings::commandsWaitForTheGimbalsAnswer_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("gimbalCommand");  // the command byte that must have reached the gimbal
    QTest::addColumn<int>("stateAfter");     // -1: not checked

    // Shortens the simulated calibration to 200 ms, so that waiting for its end takes little time.
    const QStringList quick{"--calib-ms", "200"};
    QTest::newRow("run") << QStringList{"run"} << quick << int(Success) << 1 << 2;
    // The test first puts this gimbal into state 2, the state "run" leaves behind, so that the 0
    // afterwards shows a change.
    QTest::newRow("stop a running gimbal") << QStringList{"stop"} << QStringList{"--calib-ms", "200"} << int(Success) << 2 << 0;
    QTest::newRow("save") << QStringList{"save"} << quick << int(Success) << 3 << -1;
    QTest::newRow("calibrate angles") << QStringList{"calibrate", "angles"} << quick << int(Success) << 4 << -1;
    QTest::newRow("calibrate sensors") << QStringList{"calibrate", "sensors", "--yes"} << quick << int(Success) << 5 << -1;
    // The command reaches the gimbal but is refused, so the exit code must report the failure and
    // the state must still be 0.
    QTest::newRow("run, refused") << QStringList{"run"} << QStringList{"--fail-command", "1"} << int(Failed) << 1 << 0;
    QTest::newRow("save, refused") << QStringList{"save"} << QStringList{"--fail-command", "3"} << int(Failed) << 3 << -1;
    // The calibration takes 60 seconds and the limit is one, so the run must give up with the code
    // for no answer, although the command did arrive.
    QTest::newRow("calibration beyond its limit")
        << QStringList{"calibrate", "angles", "--timeout", "1"} << QStringList{"--calib-ms", "60000"} << int(NoAnswer)
        << 4 << -1;
}

void TestCliSettings::commandsWaitForTheGimbalsAnswer()
{
    QFETCH(QStringList, command);
    QFETCH(QStringList, simulator);
    QFETCH(int, exitCode);
    QFETCH(int, gimbalCommand);
    QFETCH(int, stateAfter);
    GimbalSim sim;
    QVERIFY2(sim.start(simulator), qPrintable(sim.errorString()));
    // Chosen by the row's name. Without this step the gimbal would be in state 0 before the
    // command, and the check of the final state would prove nothing.
    if (QString(QTest::currentDataTag()).startsWith("stop"))
        QVERIFY(sim.control("state 2").startsWith("ok"));
    // Puts the port directly after the command's name and the remaining words behind it, as in
    // "calibrate --port <path> sensors --yes".
    const Run run = CliRun::run(QStringList{command.first(), "--port", sim.portPath()} + command.mid(1));
    QVERIFY2(run.exitCode == exitCode, qPrintable(explain(run)));
    QVERIFY2(sawCommand(sim, gimbalCommand), "the command did not reach the gimbal");
    if (stateAfter >= 0)
        QCOMPARE(sim.dump().value("state").toInt(), stateAfter);
    // A failed command has to explain itself on the error stream and not by its exit code alone.
    if (exitCode != Success)
        QVERIFY2(!run.err.isEmpty(), "a failed command says nothing");
}

void TestCliSettings::sensorCalibrationNeedsYes()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const Run run = CliRun::run({"calibrate", "sensors", "--port", sim.portPath()});
    QVERIFY2(run.exitCode == Usage, qPrintable(explain(run)));
    // The refusal shows the question the user would have to agree to and, in the next check, the
    // option that agrees to it.
    QVERIFY2(QString::fromLocal8Bit(run.err).contains("Are you sure you want to calibrate sensors right now?"),
             qPrintable(explain(run)));
    QVERIFY2(QString::fromLocal8Bit(run.err).contains("--yes"), qPrintable(explain(run)));
    // The missing consent has to be noticed from the arguments alone, before the gimbal is
    // contacted.
    QVERIFY2(!sawHostOpen(sim), "the port was opened without --yes");
}

void TestCliSettings::helpNamesTheNewCommandsAndCodes()
{
    const Run run = CliRun::run({"--help"});
    QCOMPARE(run.exitCode, int(Success));
    const QString help = QString::fromLocal8Bit(run.out);
    for (const char *word : {"save --port", "get --port", "set --port", "verify --port", "calibrate --port",
                             "run --port", "stop --port", "provision", "--save", "--lang", "--yes", "--firmware",
                             "--parameters", "--report", "--backup-dir"})
        QVERIFY2(help.contains(QLatin1String(word)), word);
    // Looks for an 8 that opens an indented line and is followed by two spaces, so a digit inside
    // running text does not count.
    QVERIFY2(help.contains(QRegularExpression("\\n +8  ")), "exit code 8 is not documented");
    // Each line breaks one rule: no calibration named, an unknown one, nothing to set, --yes where
    // it does not belong, an unsupported language, and provisioning without a parameter file. No
    // port "x" is set up, so code 2 has to come from checking the arguments.
    for (const QStringList &wrong : {QStringList{"calibrate", "--port", "x"}, QStringList{"calibrate", "level", "--port", "x"},
                                     QStringList{"set", "--port", "x"}, QStringList{"save", "--port", "x", "--yes"},
                                     QStringList{"get", "--port", "x", "--lang", "fr"},
                                     QStringList{"provision", "--port", "x", "--firmware", "f.syaf2"}})
        QVERIFY2(CliRun::run(wrong).exitCode == Usage, qPrintable(wrong.join(' ')));
}

QTEST_GUILESS_MAIN(TestCliSettings)
#include "tst_clisettings.moc"
