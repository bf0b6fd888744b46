// Whole firmware upgrades against the simulated gimbal's boot loader on a pseudo-terminal, by the
// line: lost, damaged, noisy and late replies, each command sent again when its reply wait is
// over, a loader that never answers, a port that will not open and a line unplugged during the
// load; the statuses a receiver gets, the frames on the line and the image that ends up in the flash.

#include "gimbalsim.h"
#include "romflashrunfixture.h"
#include "upgraderecorder.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The median time between two consecutive entries, in milliseconds: one entry written late by a
// busy simulator moves it less than it moves the shortest or the longest gap.
double medianGapMs(const QList<QJsonObject> &entries)
{
    std::vector<double> gaps;
    for (int i = 1; i < entries.size(); ++i)
        gaps.push_back((entries[i].value("t_us").toDouble() - entries[i - 1].value("t_us").toDouble()) / 1000.0);
    if (gaps.empty())
        return 0;
    std::sort(gaps.begin(), gaps.end());
    return gaps[gaps.size() / 2];
}

}  // namespace

class TestRomflashRunLine : public RomflashRunFixture
{
    Q_OBJECT

private slots:
    void lineTroubleIsRepeatedUntilAnswered_data();
    void lineTroubleIsRepeatedUntilAnswered();
    void goToAppBrokenReplyIsReported();
    void repliesAreFoundPastNoise();
    void lateRepliesAreNotTakenForTheNextCommand();
    void portThatWillNotOpen_data();
    void portThatWillNotOpen();
    void replyTimeouts_data();
    void replyTimeouts();
    void silentLoaderGetsEnterUntilStopped();
    void unpluggedLineEndsTheRun();
};

void TestRomflashRunLine::lineTroubleIsRepeatedUntilAnswered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Statuses>("statuses");
    const Statuses reportedOnce = kFlashed308.mid(0, 16) + Statuses{8, 27, 1};
    QTest::newRow("lost replies") << QStringList{"--drop-every", "3"} << kFlashed308;
    QTest::newRow("damaged replies") << QStringList{"--corrupt-every", "4"} << kFlashed308;
    QTest::newRow("lost block replies") << QStringList{"--loader-fail", "4:0:2"} << kFlashed308;
    QTest::newRow("bad command CRC, told only at GoToApp") << QStringList{"--loader-badcrc-every", "2"} << reportedOnce;
    QTest::newRow("GoToApp answered 22 three times")
        << QStringList{"--loader-fail", "6:22:3"} << kFlashed308.mid(0, 16) + Statuses{8, 8, 8, 27, 1};
}

void TestRomflashRunLine::lineTroubleIsRepeatedUntilAnswered()
{
    QFETCH(QStringList, arguments);
    QFETCH(Statuses, statuses);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, arguments));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), statuses);
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRunLine::goToAppBrokenReplyIsReported()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // The sixth reply is GoToApp's: the new firmware runs, but the host never hears so, and nothing
    // answers GoToApp any more.
    QVERIFY(startSim(sim, {"--corrupt-every", "6"}));
    const QByteArray file = firmwareFile(20);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), kHeadWritten + Statuses({9, 33, 1}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRunLine::repliesAreFoundPastNoise()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // Eleven noise bytes before every reply, as many as a reply has.
    QVERIFY(startSim(sim, {"--noise", "11"}));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), kFlashed308);
    QCOMPARE(fieldOf(sim.trace(loaderFrame()), "command"), (Statuses{1, 2, 3, 4, 4, 4, 5, 6}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRunLine::lateRepliesAreNotTakenForTheNextCommand()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // Past Enter's 20 ms: Enter goes out again before its first reply comes, and the replies to
    // the later ones reach the host while it waits for Check's.
    QVERIFY(startSim(sim, {"--reply-delay-ms", "30"}));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), kFlashed308);
    const Statuses commands = fieldOf(sim.trace(loaderFrame()), "command");
    QVERIFY2(commands.count(1) >= 2, "Enter was answered in time");
    QCOMPARE(commands.mid(commands.count(1)), (Statuses{2, 3, 4, 4, 4, 5, 6}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRunLine::portThatWillNotOpen_data()
{
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("portName");
    QTest::newRow("COM12, a Windows port") << 12 << QString();
    QTest::newRow("a device path that is not there") << 0 << QStringLiteral("/nonexistent/ttyUSB0");
}

void TestRomflashRunLine::portThatWillNotOpen()
{
    QFETCH(int, portNumber);
    QFETCH(QString, portName);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    const QString file = writeFile(sim, firmwareFile(20));
    QVERIFY(lib->init(&recorder));
    QVERIFY(portName.isEmpty() ? lib->start(portNumber, file) : lib->start(portName, file));
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{4, 1}));
    QCOMPARE(recorder.firstWith(UpgradePortOpenFailed)->portNumber, portNumber);
}

void TestRomflashRunLine::replyTimeouts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<qint64>("timeoutMs");  // -1: the new object's own
    QTest::addColumn<double>("waitMs");
    // The loader answers every command before the one under test, then nothing more.
    const auto silentFrom = [](int command) {
        return command == 1 ? QStringList{"--silent"}
                            : QStringList{"--loader-silent-after", QString::number(command - 1)};
    };
    QTest::newRow("Enter, fixed") << silentFrom(1) << 1 << qint64(-1) << 20.0;
    QTest::newRow("Check by default") << silentFrom(2) << 2 << qint64(-1) << 100.0;
    QTest::newRow("EraseFlash by default") << silentFrom(3) << 3 << qint64(-1) << 100.0;
    QTest::newRow("LoadData by default") << silentFrom(4) << 4 << qint64(-1) << 100.0;
    QTest::newRow("AppHead by default") << silentFrom(5) << 5 << qint64(-1) << 50.0;
    QTest::newRow("GoToApp by default") << silentFrom(6) << 6 << qint64(-1) << 50.0;
    QTest::newRow("Check set") << silentFrom(2) << 2 << qint64(30) << 30.0;
    QTest::newRow("EraseFlash set") << silentFrom(3) << 3 << qint64(30) << 30.0;
    QTest::newRow("LoadData set") << silentFrom(4) << 4 << qint64(30) << 30.0;
    QTest::newRow("AppHead set") << silentFrom(5) << 5 << qint64(30) << 30.0;
    QTest::newRow("GoToApp set") << silentFrom(6) << 6 << qint64(130) << 130.0;
    QTest::newRow("LoadData 2^32 + 10 is 10") << silentFrom(4) << 4 << qint64((1LL << 32) + 10) << 10.0;
}

void TestRomflashRunLine::replyTimeouts()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(qint64, timeoutMs);
    QFETCH(double, waitMs);
    constexpr double kEarlyMs = 5;
    constexpr double kLateMs = 40;
    constexpr int kSends = 6;
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, arguments));
    if (timeoutMs >= 0) {
        const auto timeout = static_cast<unsigned long long>(timeoutMs);
        switch (command) {
        case 2: lib->setCheckTimeout(timeout); break;
        case 3: lib->setEraseFlashTimeout(timeout); break;
        case 4: lib->setLoadDataTimeout(timeout); break;
        case 5: lib->setAppHeadTimeout(timeout); break;
        case 6: lib->setGoToAppTimeout(timeout); break;
        }
    }
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(command), kTraceTimeoutMs, kSends),
             qPrintable(QString("the loader did not get command %1").arg(command)));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    // Unanswered, the command goes out again as soon as its wait is over.
    const double gapMs = medianGapMs(sim.trace(loaderCommand(command)));
    QVERIFY2(gapMs >= waitMs - kEarlyMs && gapMs <= waitMs + kLateMs, qPrintable(QString::number(gapMs)));
}

void TestRomflashRunLine::silentLoaderGetsEnterUntilStopped()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs, 5), "the loader did not get command 1");
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5}));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    const Statuses commands = fieldOf(sim.trace(loaderFrame()), "command");
    QCOMPARE(commands.count(1), commands.size());
}

void TestRomflashRunLine::unpluggedLineEndsTheRun()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-fail", "4:0"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    QVERIFY2(sim.waitForTrace(loaderCommand(4), kTraceTimeoutMs), "the loader did not get command 4");
    QVERIFY(sim.control("unplug").startsWith("ok"));
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), kErased + Statuses({4, 1}));
}

QTEST_GUILESS_MAIN(TestRomflashRunLine)
#include "tst_romflashrun_line.moc"
