// Whole firmware upgrades against the simulated gimbal's boot loader on a pseudo-terminal, by the
// loader's answers: a loader version other than 11, each refusal of a command, which ends the run
// once that command has gone out, and the offset a block is acknowledged with; the statuses a
// receiver gets, the frames on the line and the image that ends up in the flash.

#include "gimbalsim.h"
#include "romflashrunfixture.h"
#include "upgraderecorder.h"

#include <QJsonObject>
#include <QStringList>
#include <QTest>

// Each test starts its own simulator, lets one upgrade run to its end and then compares records
// made on both sides: the statuses the receiver kept, the loader commands in the simulator's trace
// and, for acknowledgements, the flash contents.
class TestRomflashRunLoader : public RomflashRunFixture
{
    Q_OBJECT

private slots:
    void loaderVersionMustBe11();
    void loaderRefusalsEndTheRun_data();
    void loaderRefusalsEndTheRun();
    void blockAcknowledgements_data();
    void blockAcknowledgements();
};

void TestRomflashRunLoader::loaderVersionMustBe11()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-version", "10"}));
    // QtTest's checks return only from the function they stand in, so the helper's result has to
    // be passed on by hand to leave the test.
    if (!runToEnd(lib, recorder, sim, firmwareFile(20)))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 7, 1}));
    // The optional is dereferenced without a check, so this relies on the run having reported the
    // version refusal.
    const UpgradeInfo refused = *recorder.firstWith(UpgradeLoaderVersionRefused);
    QCOMPARE(refused.expectedValue, 11);
    QCOMPARE(refused.reportedValue, 10);
    // Enter (1) is the only loader command on the line: the run stopped before Check or EraseFlash
    // could go out.
    QCOMPARE(fieldOf(sim.trace(loaderFrame()), "command"), Statuses{1});
}

void TestRomflashRunLoader::loaderRefusalsEndTheRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Statuses>("statuses");
    QTest::addColumn<int>("lastCommand");
    // A rule reads command:answer, so "2:20" makes the loader answer Check with 20. The receiver's
    // statuses are numbered differently: answer 25 arrives as status 23, 21 as 24 and 28 as 32.
    const auto rule = [](const char *text) { return QStringList{"--loader-fail", text}; };
    // A command succeeds only when its own number comes back. Another command's number ends the
    // run with status 2, here as in the "answered like" rows below.
    QTest::newRow("Enter answered like Check") << rule("1:2") << Statuses{3, 13, 15, 5, 2, 1} << 1;
    QTest::newRow("Check: a file for another device") << QStringList{"--device-word", "01020304"}
                                                      << kEntered + Statuses{31, 1} << 2;
    QTest::newRow("Check: packet length error") << rule("2:20") << kEntered + Statuses{20, 1} << 2;
    QTest::newRow("Check: packet address error") << rule("2:25") << kEntered + Statuses{23, 1} << 2;
    QTest::newRow("Check: state error") << rule("2:28") << kEntered + Statuses{32, 1} << 2;
    QTest::newRow("Check answered like EraseFlash") << rule("2:3") << kEntered + Statuses{2, 1} << 2;
    QTest::newRow("EraseFlash: erasing failed") << rule("3:17") << kErasing + Statuses{18, 1} << 3;
    QTest::newRow("EraseFlash answered 19") << rule("3:19") << kErasing + Statuses{19, 1} << 3;
    // No forced answer here: firmwareFile(20) leaves 16 bytes of image after its first four, which
    // do not fit into 8. The receiver gets the same statuses as for the forced answer 19.
    QTest::newRow("EraseFlash: image larger than the application area") << QStringList{"--app-area-bytes", "8"}
                                                                        << kErasing + Statuses{19, 1} << 3;
    QTest::newRow("EraseFlash: packet length error") << rule("3:20") << kErasing + Statuses{20, 1} << 3;
    QTest::newRow("EraseFlash: state error") << rule("3:28") << kErasing + Statuses{32, 1} << 3;
    QTest::newRow("EraseFlash answered like LoadData") << rule("3:4") << kErasing + Statuses{2, 1} << 3;
    QTest::newRow("LoadData answered 2") << rule("4:2") << kErased + Statuses{2, 1} << 4;
    QTest::newRow("LoadData: packet length error") << rule("4:20") << kErased + Statuses{20, 1} << 4;
    QTest::newRow("LoadData: programming failed") << rule("4:21") << kErased + Statuses{24, 1} << 4;
    QTest::newRow("LoadData: packet address error") << rule("4:25") << kErased + Statuses{23, 1} << 4;
    QTest::newRow("LoadData: state error") << rule("4:28") << kErased + Statuses{32, 1} << 4;
    QTest::newRow("AppHead: writing failed") << rule("5:24") << kLoaded + Statuses{26, 1} << 5;
    QTest::newRow("AppHead: state error") << rule("5:28") << kLoaded + Statuses{32, 1} << 5;
    QTest::newRow("AppHead answered like GoToApp") << rule("5:6") << kLoaded + Statuses{2, 1} << 5;
    QTest::newRow("GoToApp: starting failed") << rule("6:27") << kHeadWritten + Statuses{28, 1} << 6;
    QTest::newRow("GoToApp: state error") << rule("6:28") << kHeadWritten + Statuses{32, 1} << 6;
    QTest::newRow("GoToApp answered like AppHead") << rule("6:5") << kHeadWritten + Statuses{2, 1} << 6;
}

void TestRomflashRunLoader::loaderRefusalsEndTheRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(Statuses, statuses);
    QFETCH(int, lastCommand);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, arguments));
    if (!runToEnd(lib, recorder, sim, firmwareFile(20)))
        return;
    QCOMPARE(recorder.statuses(), statuses);
    // The refused command went out once, and nothing after it.
    const Statuses commands = fieldOf(sim.trace(loaderFrame()), "command");
    // The trace is in line order, so the last entry shows where the run stopped. The 16-byte image
    // fits into one 128-byte block, so a count of 1 rules out a repeat for LoadData too.
    QCOMPARE(commands.constLast(), lastCommand);
    QCOMPARE(commands.count(lastCommand), 1);
}

// These rules have four parts, command:answer:times:value. "4:4:1:0" answers the first LoadData
// once with success and the value 0, and leaves later blocks to the simulator.
void TestRomflashRunLoader::blockAcknowledgements_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<Statuses>("offsets");
    QTest::addColumn<bool>("imageComplete");
    // The acknowledged value must be greater than the block's offset. 0 > 0 fails, so block 0 goes
    // out twice and the second copy is really written.
    QTest::newRow("0 at offset 0 is not past it: sent again") << "4:4:1:0" << Statuses{0, 0, 128, 256} << true;
    // 1 > 0 is enough for the run to go on to offset 128. The made-up answer stood in for writing
    // the block, so the flash lacks it although the run reports success.
    QTest::newRow("1 at offset 0 is past it: taken") << "4:4:1:1" << Statuses{0, 128, 256} << false;
}

void TestRomflashRunLoader::blockAcknowledgements()
{
    QFETCH(QString, rule);
    QFETCH(Statuses, offsets);
    QFETCH(bool, imageComplete);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-fail", rule}));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), kFlashed308);
    // After its first four bytes the file holds 304 bytes of image: 128 of them are 42 %, 256 are
    // 84 %. Both rows expect the same list, so a repeated block adds no progress event.
    QCOMPARE(recorder.progressValues(), (Statuses{42, 84, 100, 100}));
    QCOMPARE(fieldOf(sim.trace(loaderCommand(4)), "offset"), offsets);
    // Compares the result of the comparison, because one row expects the flash to differ from the
    // file.
    QCOMPARE(flashed(sim) == file.mid(4), imageComplete);
}

QTEST_GUILESS_MAIN(TestRomflashRunLoader)
#include "tst_romflashrun_loader.moc"
