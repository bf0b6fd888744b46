// lumk4r-cli run as a process against simulated gimbals: what it leaves in the gimbals, what it
// prints and the exit codes its help names.

#include "clirun.h"
#include "gimbalsim.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <csignal>

namespace {

using CliRun::kRunTimeoutMs;
// The simulated loader's device word, which a firmware file for it starts with: "LK4R".
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
// The length of the image alone, without the header word that stands before it in the file. The
// program's progress lines and its JSON report count these bytes.
constexpr int kImageBytes = 2048;

// The exit codes as --help documents them.
enum Exit { Success = 0, Usage = 2, BadFile = 3, PortError = 4, NoAnswer = 5, Refused = 6, Cancelled = 130 };

using CliRun::explain;
using CliRun::readFile;
using CliRun::Run;
using CliRun::writeFile;

// Passes no folder and no environment, so the program runs in the test's own.
Run runCli(const QStringList &arguments)
{
    return CliRun::run(arguments);
}

QByteArray randomImage(int bytes)
{
    return CliRun::randomBytes(bytes);
}

// Looks in the simulator's trace for the moment the port was opened. The tests use it to show that
// a bad file is turned down before the gimbal is touched at all, which an unchanged parameter
// block alone would not prove.
bool sawHostOpen(const GimbalSim &sim)
{
    return !sim.trace([](const QJsonObject &e) { return e.value("event") == "host-open"; }).isEmpty();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void flashLeavesTheImage_data();
    void flashLeavesTheImage();
    void failedFlashSaysWhatToDoNext_data();
    void failedFlashSaysWhatToDoNext();
    void backupAndRestoreRoundTrip();
    void badRestoreFileChangesNothing_data();
    void badRestoreFileChangesNothing();
    void exitCodes_data();
    void exitCodes();
    void ctrlCCancelsEveryRun();
    void ctrlCEndsTheWaitForAGimbal();
    void helpNamesEveryCommandAndCode();

private:
    // One folder serves all the cases and rows, so a case that depends on a file being absent has
    // to remove what an earlier row left under that name.
    QTemporaryDir dir;
};

void TestCli::flashLeavesTheImage_data()
{
    QTest::addColumn<int>("gimbals");
    QTest::addColumn<bool>("json");
    QTest::newRow("one gimbal") << 1 << true;
    QTest::newRow("four at once") << 4 << true;
    QTest::newRow("one gimbal, plain lines") << 1 << false;
}

// Flashes one or several simulators in a single run and compares what each wrote out with the
// image, then checks the report in the form the row asked for.
void TestCli::flashLeavesTheImage()
{
    QFETCH(int, gimbals);
    QFETCH(bool, json);
    // Random content, so that flash left blank or holding another run's image does not pass for
    // this one.
    const QByteArray image = randomImage(kImageBytes);
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    QVERIFY(writeFile(firmware, kHeaderWord + image));

    // The simulators have to outlive the run, since their files and port paths are read
    // afterwards. Held by pointer, each stays in place while the vector grows.
    std::vector<std::unique_ptr<GimbalSim>> sims;
    QStringList arguments{QStringLiteral("flash"), firmware};
    if (json)
        arguments << QStringLiteral("--json");
    for (int i = 0; i < gimbals; ++i) {
        sims.push_back(std::make_unique<GimbalSim>());
        GimbalSim &sim = *sims.back();
        // Each simulator writes its flash to a file under its own path, so four at once do not
        // overwrite one another's result.
        QVERIFY2(sim.start({"--flash-out", sim.filePath("flashed.bin")}), qPrintable(sim.errorString()));
        arguments << QStringLiteral("--port") << sim.portPath();
    }
    const Run run = runCli(arguments);
    QVERIFY2(run.finished, "lumk4r-cli flash did not end");
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    for (int i = 0; i < gimbals; ++i) {
        // The file given to the program is header word plus image, but the flash must hold the
        // image alone: the header word is not written as part of it.
        QVERIFY2(readFile(sims[i]->filePath("flashed.bin")) == image,
                 qPrintable(QStringLiteral("gimbal %1's flash does not hold the image").arg(i)));
    }

    if (!json) {
        // Not a terminal: progress as plain lines, with bytes, rate and time left, then the table.
        const QString port = QRegularExpression::escape(sims[0]->portPath());
        const QString out = QString::fromLocal8Bit(run.out);
        // The second placeholder occurs twice and both are filled by the one argument, giving
        // 2048/2048. The multiline option lets the anchors match at each line, so the progress
        // line is found anywhere in the output.
        const QRegularExpression progress(
            QStringLiteral("^%1: 100% %2/%2 bytes, [0-9.]+ [KM]iB/s, 0 s left$").arg(port).arg(kImageBytes),
            QRegularExpression::MultilineOption);
        QVERIFY2(progress.match(out).hasMatch(), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1Char('\x1b')), "terminal controls in plain output");
        QVERIFY2(QRegularExpression(QStringLiteral("^%1 +success +[0-9.]+ s ").arg(port), QRegularExpression::MultilineOption)
                     .match(out).hasMatch(),
                 qPrintable(out));
        // Plain output holds no JSON, so the checks below do not apply to it.
        return;
    }
    const QJsonObject summary = QJsonDocument::fromJson(run.out).object();
    const QJsonArray runs = summary.value("runs").toArray();
    QCOMPARE(runs.size(), gimbals);
    for (int i = 0; i < gimbals; ++i) {
        // The runs are reported in the order the ports were given, whichever gimbal finishes
        // first.
        QCOMPARE(runs.at(i).toObject().value("port").toString(), sims[i]->portPath());
        QCOMPARE(runs.at(i).toObject().value("result").toString(), QStringLiteral("success"));
        QCOMPARE(runs.at(i).toObject().value("imageBytes").toInt(), kImageBytes);
    }
    // The report repeats the process's exit code, so a script that reads the JSON alone still
    // learns the outcome.
    QCOMPARE(summary.value("exitCode").toInt(), int(Success));
}

// Each row makes the simulator or the file fail at a different stage and lists the advice
// expected, in order. What matters is how far the flash had come: firmware untouched and running,
// untouched but waiting in the boot loader, partly written, or written but not started.
void TestCli::failedFlashSaysWhatToDoNext_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QByteArray>("headerWord");
    QTest::addColumn<QStringList>("options");
    // %1 stands for the port.
    QTest::addColumn<QStringList>("steps");

    // The upgrade page's words for what a failed run leaves the gimbal with.
    const QString stillRunsIt = QStringLiteral("The gimbal's firmware has not been changed and the gimbal still runs "
                                               "it: connect again to use it as before, or start the upgrade again.");
    const QString waitsWithItsFirmware = QStringLiteral(
        "The gimbal's firmware has not been changed, but the gimbal now waits in its boot loader, so connecting finds "
        "only the boot loader. Switch the gimbal off and on to start its firmware, then connect again.");
    const QString partlyWritten = QStringLiteral(
        "The old firmware is erased and the new one only partly written: the gimbal waits in its boot loader and "
        "works again only once it is upgraded. Start the upgrade again; if the boot loader does not answer, switch "
        "the gimbal off and on first.");
    const QString writtenNotStarted = QStringLiteral("The new firmware is written but the gimbal has not started it. "
                                                     "Switch the gimbal off and on to start it, then connect again; "
                                                     "if it does not start, upgrade again.");
    const QString checkTheCable = QStringLiteral("Check that the gimbal is powered and that the cable and the USB "
                                                 "adapter between the computer and the gimbal are plugged in.");
    const QStringList none;
    // The refusal comes after the gimbal has entered its boot loader but before the erase, so the
    // old firmware is intact and needs just a power cycle.
    QTest::newRow("another device's image")
        << none << QByteArray::fromHex("00112233") << none
        << QStringList{QStringLiteral("The boot loader refused this image: the file may be for another device. Choose "
                                      "the firmware made for the LUM K-4R."),
                       waitsWithItsFirmware};
    QTest::newRow("loader of another version")
        << QStringList{"--loader-version", "12"} << kHeaderWord << none
        << QStringList{QStringLiteral("The gimbal's boot loader is not of the version this program flashes through, "
                                      "so this program cannot upgrade it."),
                       waitsWithItsFirmware};
    // From the erase on, the old firmware no longer counts as usable, so a failure at this stage
    // gets the same advice as a download that broke off.
    QTest::newRow("erase that fails") << QStringList{"--loader-fail", "3:17"} << kHeaderWord << none
                                      << QStringList{partlyWritten};
    QTest::newRow("start that fails") << QStringList{"--loader-fail", "6:27"} << kHeaderWord << none
                                      << QStringList{writtenNotStarted};
    // Two steps are expected here: the connection comes first, since nothing else helps while the
    // gimbal cannot be reached, then the state the flash was left in.
    QTest::newRow("power cut during the download")
        << QStringList{"--power-cut-after", "5"} << kHeaderWord << none << QStringList{checkTheCable, partlyWritten};
    // The short timeout keeps the row quick, as a silent simulator would otherwise be waited for
    // in full. No boot loader was reached, so the advice ends with the firmware still running.
    QTest::newRow("no boot loader answers")
        << QStringList{"--silent"} << kHeaderWord << QStringList{"--timeout", "1"}
        << QStringList{QStringLiteral("No boot loader answered on %1. Check that the gimbal is powered and its cable "
                                      "plugged in; if it still does not answer, start the upgrade again and switch "
                                      "the gimbal off and on while the upgrade waits for it."),
                       stillRunsIt};
}

// Runs each failure twice, as plain text and as JSON, and requires the same steps in the same
// order from both.
void TestCli::failedFlashSaysWhatToDoNext()
{
    QFETCH(QStringList, simulator);
    QFETCH(QByteArray, headerWord);
    QFETCH(QStringList, options);
    QFETCH(QStringList, steps);
    const QString firmware = dir.filePath(QStringLiteral("next-steps.syaf2"));
    QVERIFY(writeFile(firmware, headerWord + randomImage(kImageBytes)));

    // Under the table in plain output, in its own field with --json; a gimbal of its own for each.
    for (const bool json : {false, true}) {
        GimbalSim sim;
        QVERIFY2(sim.start(simulator), qPrintable(sim.errorString()));
        // The replacement works in place and each pass has a simulator with its own port, so a
        // fresh copy is needed; the row's list would lose its placeholder after the first pass.
        QStringList expected = steps;
        expected.replaceInStrings(QStringLiteral("%1"), sim.portPath());
        QStringList arguments{"flash", "--port", sim.portPath(), firmware};
        if (json)
            arguments << QStringLiteral("--json");
        const Run run = runCli(arguments + options);
        QVERIFY2(run.finished, "lumk4r-cli flash did not end");
        // Any failure will do here; the exact codes are checked in exitCodes().
        QVERIFY2(run.exitCode != Success, qPrintable(explain(run)));
        if (json) {
            const QJsonObject first =
                QJsonDocument::fromJson(run.out).object().value("runs").toArray().at(0).toObject();
            QCOMPARE(first.value("nextSteps").toVariant().toStringList(), expected);
            continue;
        }
        QString printed;
        for (const QString &step : expected)
            printed += sim.portPath() + QStringLiteral(": ") + step + QLatin1Char('\n');
        // The newline put in front makes the first step start a line of its own, and matching at
        // the end shows that nothing is printed after the advice.
        QVERIFY2(QString::fromLocal8Bit(run.out).endsWith(QLatin1Char('\n') + printed), qPrintable(explain(run)));
    }
}

// Backs up a changed block, changes it again, restores it and compares the gimbal with its state
// at the backup. A second backup must then give the same file.
void TestCli::backupAndRestoreRoundTrip()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // Values away from the factory's, a reversed direction and negative angles among them.
    for (const char *setting : {"param 4 77", "param 9 -50", "param 16 255", "param 25 7", "param 33 150"})
        QVERIFY(sim.control(QString::fromLatin1(setting)).startsWith("ok"));
    const QString backup = dir.filePath(QStringLiteral("gimbal.conf"));
    Run run = runCli({"backup", "--port", sim.portPath(), backup});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    const QString blockAtBackup = sim.dump().value("params").toString();

    // Changes the five earlier bytes again and byte 13 as well, which was left alone before the
    // backup. The restore thus has to bring back a value that was not specially set, too.
    for (const char *setting : {"param 4 10", "param 9 20", "param 16 1", "param 25 3", "param 33 60", "param 13 -5"})
        QVERIFY(sim.control(QString::fromLatin1(setting)).startsWith("ok"));
    // Guards the comparison after the restore: had the block not changed, a restore that did
    // nothing would pass.
    QVERIFY(sim.dump().value("params").toString() != blockAtBackup);

    run = runCli({"restore", "--port", sim.portPath(), backup});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    QCOMPARE(sim.dump().value("params").toString(), blockAtBackup);

    const QString again = dir.filePath(QStringLiteral("again.conf"));
    run = runCli({"backup", "--port", sim.portPath(), again});
    QVERIFY2(run.exitCode == Success, qPrintable(explain(run)));
    // Equal byte for byte, so the file depends on the parameters alone and carries nothing that
    // varies from one backup to the next.
    QCOMPARE(readFile(again), readFile(backup));
}

void TestCli::badRestoreFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    // The length is given because the content has a zero byte, at which a plain C string would
    // end. The literal is split after \x7f since the E that follows is a hex digit and would be
    // read into the escape.
    QTest::newRow("not a parameter file") << QByteArray("\x7f" "ELF\0\1\2", 7) << true;
    QTest::newRow("no parameters") << QByteArray("[General]\nsomething=1\n") << true;
    QTest::newRow("not a number") << QByteArray("LUMK4R_roll_max_rate=fast\n") << true;
    // A proper number this time, but 300 is above 255, the most a parameter byte can hold; it has
    // to be refused and not cut down to 44.
    QTest::newRow("fits no byte") << QByteArray("LUMK4R_index1=300\n") << true;
}

// Hands restore a file it cannot use and requires the bad-file code, a message on the error
// stream, an unchanged block and a port that was not opened.
void TestCli::badRestoreFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString blockBefore = sim.dump().value("params").toString();
    const QString file = dir.filePath(QStringLiteral("bad.conf"));
    // The rows share this file name, so a file left by another row would turn the missing-file row
    // into a different case.
    QFile::remove(file);
    if (exists)
        QVERIFY(writeFile(file, content));

    const Run run = runCli({"restore", "--port", sim.portPath(), file});
    QVERIFY2(run.exitCode == BadFile, qPrintable(explain(run)));
    QVERIFY2(!run.err.isEmpty(), "the refusal says nothing");
    QCOMPARE(sim.dump().value("params").toString(), blockBefore);
    QVERIFY2(!sawHostOpen(sim), "the gimbal's port was opened for a refused file");
}

// Each row provokes one documented code. The simulator options shape the gimbal's behaviour, and
// an empty firmware name means that the command takes no file.
void TestCli::exitCodes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("firmware");  // "good", "wrong device", "missing"
    QTest::addColumn<bool>("portExists");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");

    const QStringList none;
    // The port exists in this row, so exitCodes() can also show that the program looked at the
    // file before opening it.
    QTest::newRow("flash, missing file") << "flash" << none << "missing" << true << none << int(BadFile);
    QTest::newRow("flash, no such port") << "flash" << none << "good" << false << none << int(PortError);
    QTest::newRow("info, no such port") << "info" << none << "" << false << none << int(PortError);
    QTest::newRow("flash, silent loader") << "flash" << QStringList{"--silent"} << "good" << true
                                          << QStringList{"--timeout", "1"} << int(NoAnswer);
    // Unlike the silent loader above, this one answers at first and then stops, so the silence
    // comes in the middle of a run; the code is the same.
    QTest::newRow("flash, loader falls silent") << "flash" << QStringList{"--loader-silent-after", "1"} << "good"
                                                << true << none << int(NoAnswer);
    QTest::newRow("info, silent gimbal") << "info" << QStringList{"--silent"} << "" << true
                                         << QStringList{"--timeout", "1"} << int(NoAnswer);
    QTest::newRow("flash, another device's image") << "flash" << none << "wrong device" << true << none << int(Refused);
    QTest::newRow("flash, newer loader") << "flash" << QStringList{"--loader-version", "12"} << "good" << true
                                         << none << int(Refused);
    // The second port comes through the options and does not exist, yet the expected code is the
    // usage one and not the port one: the count of ports is judged before any is opened.
    QTest::newRow("info, two ports") << "info" << none << "" << true << QStringList{"--port", "another-port"}
                                     << int(Usage);
}

void TestCli::exitCodes()
{
    QFETCH(QString, command);
    QFETCH(QStringList, simulator);
    QFETCH(QString, firmware);
    QFETCH(bool, portExists);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);

    GimbalSim sim;
    QVERIFY2(sim.start(simulator), qPrintable(sim.errorString()));
    // Nothing is created under this name in the test's folder, so opening it has to fail. The
    // simulator runs all the same, which keeps the rows alike.
    const QString port = portExists ? sim.portPath() : dir.filePath(QStringLiteral("no-such-port"));
    QStringList arguments{command, QStringLiteral("--port"), port};
    arguments += options;
    if (!firmware.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("image.syaf2"));
        // Removed first so that the missing-file row does not find an image written by another
        // row; the other two kinds write it anew.
        QFile::remove(path);
        if (firmware == QLatin1String("good"))
            QVERIFY(writeFile(path, kHeaderWord + randomImage(kImageBytes)));
        else if (firmware == QLatin1String("wrong device"))
            QVERIFY(writeFile(path, QByteArray::fromHex("00112233") + randomImage(kImageBytes)));
        arguments << path;
    }
    const Run run = runCli(arguments);
    QVERIFY2(run.finished, "lumk4r-cli did not end");
    QVERIFY2(run.exitCode == exitCode, qPrintable(explain(run)));
    if (firmware == QLatin1String("missing"))
        QVERIFY2(!sawHostOpen(sim), "the gimbal's port was opened for a missing file");
}

// Interrupts a flash of two gimbals halfway and checks that both runs end as cancelled, close
// their ports and leave the firmware unstarted.
void TestCli::ctrlCCancelsEveryRun()
{
    // Paced at the gimbal's baud rate, so that the runs are still writing when Ctrl+C comes.
    const QString firmware = dir.filePath(QStringLiteral("long.syaf2"));
    // At 115200 baud and ten bits a byte about 11520 bytes pass in a second, so 32768 bytes take
    // close to three seconds, enough for the signal to arrive before the end.
    QVERIFY(writeFile(firmware, kHeaderWord + randomImage(32 * 1024)));
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start({"--baud", "115200"}), qPrintable(first.errorString()));
    QVERIFY2(second.start({"--baud", "115200"}), qPrintable(second.errorString()));

    QProcess cli;
    cli.start(QStringLiteral(LUMK4R_CLI),
              {"flash", "--port", first.portPath(), "--port", second.portPath(), firmware});
    QByteArray out;
    // The condition is evaluated again and again, and each time it adds what has arrived since.
    // Keeping the text matters because a progress line may come in pieces, and the summary is
    // searched for in the same buffer later.
    QTRY_VERIFY2_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("% "), "no progress line came",
                              kRunTimeoutMs);
    // SIGINT is what a terminal sends for Ctrl+C. QProcess's own kill() would send a signal that
    // the program cannot handle.
    QCOMPARE(::kill(pid_t(cli.processId()), SIGINT), 0);
    QVERIFY2(cli.waitForFinished(kRunTimeoutMs), "lumk4r-cli did not end after Ctrl+C");
    out += cli.readAllStandardOutput();
    // A normal exit shows that the program handled the signal and ended by itself. Its code
    // follows the shell convention of 128 plus the signal's number, 128 + 2 = 130.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), int(Cancelled));
    const QStringList lines = QString::fromLocal8Bit(out).split(QLatin1Char('\n'));
    for (GimbalSim *sim : {&first, &second}) {
        const QString row = QStringLiteral("^%1 +cancelled ").arg(QRegularExpression::escape(sim->portPath()));
        QVERIFY2(!lines.filter(QRegularExpression(row)).isEmpty(),
                 qPrintable(QStringLiteral("no summary row says %1 was cancelled").arg(sim->portPath())));
        QVERIFY2(!sim->trace([](const QJsonObject &e) { return e.value("event") == "host-close"; }).isEmpty(),
                 qPrintable(QStringLiteral("%1 was not closed").arg(sim->portPath())));
        // The image is incomplete at this point, so leaving the boot loader would start
        // half-written firmware; the trace must hold no such event.
        QVERIFY2(sim->trace([](const QJsonObject &e) { return e.value("event") == "loader-exit"; }).isEmpty(),
                 "a cancelled run started the firmware");
    }
}

// The same signal while the program is waiting for a gimbal that does not answer, when no progress
// is there to interrupt.
void TestCli::ctrlCEndsTheWaitForAGimbal()
{
    GimbalSim sim;
    QVERIFY2(sim.start({"--silent"}), qPrintable(sim.errorString()));
    QProcess cli;
    // The long timeout keeps the wait going when the signal comes. A wait that ran out by itself
    // would end with NoAnswer, 5, and not with Cancelled.
    cli.start(QStringLiteral(LUMK4R_CLI), {"info", "--port", sim.portPath(), "--timeout", "60"});
    QVERIFY2(cli.waitForStarted(kRunTimeoutMs), qPrintable("lumk4r-cli did not start: " + cli.errorString()));
    // The open port shows that the program has got as far as its wait; a signal sent right after
    // the start could hit it before it was ready to handle one.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("event") == "host-open"; }, kRunTimeoutMs),
             "lumk4r-cli did not open the gimbal's port");
    // The process id is valid since the start was waited for. Before that it is 0, and a kill of
    // process 0 would signal the test's own process group.
    QCOMPARE(::kill(pid_t(cli.processId()), SIGINT), 0);
    QVERIFY2(cli.waitForFinished(kRunTimeoutMs), "lumk4r-cli did not end after Ctrl+C");
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), int(Cancelled));
}

void TestCli::helpNamesEveryCommandAndCode()
{
    const Run run = runCli({"--help"});
    QCOMPARE(run.exitCode, int(Success));
    const QString help = QString::fromLocal8Bit(run.out);
    for (const char *word : {"ports", "info --port", "backup --port", "restore --port", "flash --port",
                             "--all-ports", "--json", "--timeout", "LUMK4R_PORTS"})
        QVERIFY2(help.contains(QLatin1String(word)), word);
    // The code has to stand first on an indented line with two spaces after it, so looking for 1
    // does not match the line for 130.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 130})
        QVERIFY2(help.contains(QRegularExpression(QStringLiteral("\\n +%1  ").arg(code))), qPrintable(QString::number(code)));
    // An unknown command has to end as a usage error, which also shows that a bare word is not
    // taken for help.
    const Run wrong = runCli({"frobnicate"});
    QCOMPARE(wrong.exitCode, int(Usage));
}

// Runs with a core application and no GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
