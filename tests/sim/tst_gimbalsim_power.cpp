// The simulated gimbal's power: cut at each step of a flash, with the flash keeping what was
// written and the port staying as a dead line; back on, by command or by itself, with the boot
// loader's window and the application or the loader that the cut left; a gimbal started with a
// given flash; and ports that never lead to another simulator's gimbal.

#include "gimbalsimfixture.h"
#include "replydecoding.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Three blocks: the loader commands of a whole flash are Enter 1, Check 2, EraseFlash 3, the
// blocks 4 to 6, AppHead 7 and GoToApp 8.
const QByteArray kImage = randomBytes(304, 29);
constexpr int kFlashedVersion = 20;
constexpr int kFactoryVersion = 12;

QList<QByteArray> flashSession(const QByteArray &image)
{
    QList<QByteArray> steps{enterData(), checkData(image.left(128)), eraseData(quint32(image.size()))};
    for (int offset = 0; offset < image.size(); offset += 128)
        steps << loadData(quint32(offset), image.mid(offset, 128));
    return steps << appHeadData() << goToAppData();
}

// What each command of a whole session is answered with, in order.
const QList<int> kSessionStatuses{1, 2, 3, 4, 4, 4, 5, 6};

std::function<bool(const QJsonObject &)> simEvent(const char *name)
{
    return [name](const QJsonObject &e) { return e.value("dir") == "event" && e.value("event") == name; };
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

int firmwareVersion(RawTty &tty)
{
    const auto reply = exchange(tty, request(0, ReadTelemetry));
    return reply ? int(decodeReplyHeader(*reply).firmwareVersion) : -1;
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace

class TestGimbalSimPower : public QObject
{
    Q_OBJECT

private slots:
    void powerCutDuringAFlash_data();
    void powerCutDuringAFlash();
    void powerComesBackByItself();
    void loaderWindowHearsEnterAndThenStartsTheApplication();
    void flashGivenAtStart_data();
    void flashGivenAtStart();
    void dieAfterTakesThePortsPath();
    void portLeadingToALiveLineIsRefused_data();
    void portLeadingToALiveLineIsRefused();
    void killedSimulatorsPortLeadsNowhere();
};

void TestGimbalSimPower::powerCutDuringAFlash_data()
{
    QTest::addColumn<int>("cutAt");            // the loader command that the power goes with
    QTest::addColumn<QByteArray>("flash");     // what --flash-out holds after the cut; empty: no file
    QTest::addColumn<int>("versionAfter");     // the application's version after power-on; -1: the loader waits
    const QByteArray erased(kImage.size(), '\xFF');
    QTest::newRow("Enter") << 1 << QByteArray() << kFactoryVersion;
    QTest::newRow("Check") << 2 << QByteArray() << kFactoryVersion;
    QTest::newRow("EraseFlash") << 3 << QByteArray() << kFactoryVersion;
    QTest::newRow("first block") << 4 << erased << -1;
    QTest::newRow("middle block") << 5 << kImage.left(128) + erased.mid(128) << -1;
    QTest::newRow("last block") << 6 << kImage.left(256) + erased.mid(256) << -1;
    QTest::newRow("AppHead") << 7 << kImage << -1;
    QTest::newRow("GoToApp") << 8 << kImage << kFlashedVersion;
}

// The power goes as a command arrives: it gets no reply, the line stays open but dead, and the
// flash keeps every block before it. Back on, the application runs where the cut left one
// complete, the loader waits where not, and a second flash goes through either way.
void TestGimbalSimPower::powerCutDuringAFlash()
{
    QFETCH(int, cutAt);
    QFETCH(QByteArray, flash);
    QFETCH(int, versionAfter);
    GimbalSim sim;
    RawTty tty;
    const QString flashOut = sim.filePath("flash.bin");
    QVERIFY(connectTo(sim, tty, {"--power-cut-after", QString::number(cutAt), "--flash-out", flashOut,
                                 "--flashed-version", QString::number(kFlashedVersion), "--loader-window-ms", "50"}));
    const QList<QByteArray> session = flashSession(kImage);
    for (int i = 0; i + 1 < cutAt; ++i)
        QCOMPARE(loaderExchange(tty, session[i]).status, kSessionStatuses[i]);
    QVERIFY(tty.write(loaderFrame(session[cutAt - 1])));
    QVERIFY2(sim.waitForTrace(simEvent("power-off")), "the power did not go");
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());

    // A gimbal without power: nothing answers and what is written is lost, but the port stays.
    QCOMPARE(sim.dump().value("power").toBool(), false);
    QVERIFY(!exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
    QCOMPARE(loaderExchange(tty, enterData(), kNoReplyWaitMs).status, -1);
    QVERIFY(!tty.hungUp(0));
    QVERIFY(sim.leadsToItsGimbal());
    QCOMPARE(QFile::exists(flashOut), !flash.isEmpty());
    QCOMPARE(fileContents(flashOut), flash);

    QCOMPARE(sim.control("power on"), QStringLiteral("ok"));
    if (versionAfter >= 0) {
        QVERIFY2(sim.waitForTrace(simEvent("app-start")), "the application did not start after the window");
        QCOMPARE(firmwareVersion(tty), versionAfter);
    } else {
        QVERIFY2(sim.waitForTrace(simEvent("loader-wait")), "the loader did not stay after the window");
        QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("loader"));
        QVERIFY(!exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
        QCOMPARE(loaderExchange(tty, checkData(kImage.left(128))).status, int(28));
    }

    for (int i = 0; i < session.size(); ++i)
        QCOMPARE(loaderExchange(tty, session[i]).status, kSessionStatuses[i]);
    QCOMPARE(fileContents(flashOut), kImage);
    QCOMPARE(sim.dump().value("flash_sha256").toString(), sha256(kImage));
    QCOMPARE(firmwareVersion(tty), kFlashedVersion);
}

void TestGimbalSimPower::powerComesBackByItself()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--power-on-after-ms", "100", "--loader-window-ms", "0"}));
    QCOMPARE(sim.control("power off"), QStringLiteral("ok"));
    QVERIFY(!exchange(tty, request(0, ReadTelemetry), 50));
    QVERIFY2(sim.waitForTrace(simEvent("app-start")), "the power did not come back");
    QCOMPARE(firmwareVersion(tty), kFactoryVersion);
    QCOMPARE(sim.dump().value("power").toBool(), true);
}

void TestGimbalSimPower::loaderWindowHearsEnterAndThenStartsTheApplication()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--loader-window-ms", "3000"}));
    // Within the window the loader runs: no gimbal replies, and an Enter keeps it.
    QCOMPARE(sim.control("reset"), QStringLiteral("ok"));
    QVERIFY(!exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
    QCOMPARE(loaderExchange(tty, enterData()).status, 1);
    QCOMPARE(sim.control("set loader-window-ms 50"), QStringLiteral("ok"));

    // Past the window, with no Enter, the complete application starts.
    QCOMPARE(sim.control("power off"), QStringLiteral("ok"));
    QCOMPARE(sim.control("power on"), QStringLiteral("ok"));
    QVERIFY2(sim.waitForTrace(simEvent("app-start")), "the application did not start after the window");
    QCOMPARE(sim.trace(simEvent("app-start")).size(), 1);
    QCOMPARE(firmwareVersion(tty), kFactoryVersion);
}

void TestGimbalSimPower::flashGivenAtStart_data()
{
    QTest::addColumn<QByteArray>("flash");
    QTest::addColumn<bool>("application");  // the application runs, else the loader waits
    QTest::newRow("an application") << kImage << true;
    QTest::newRow("an empty flash") << QByteArray() << false;
    QTest::newRow("an erased flash") << QByteArray(256, '\xFF') << false;
}

void TestGimbalSimPower::flashGivenAtStart()
{
    QFETCH(QByteArray, flash);
    QFETCH(bool, application);
    GimbalSim sim;
    RawTty tty;
    const QString flashIn = sim.filePath("flash-in.bin");
    QVERIFY(writeFile(flashIn, flash));
    QVERIFY(connectTo(sim, tty, {"--flash-in", flashIn}));
    const QJsonObject dump = sim.dump();
    QCOMPARE(dump.value("flash_bytes").toInt(), flash.size());
    QCOMPARE(dump.value("flash_sha256").toString(), sha256(flash));
    QCOMPARE(dump.value("app_complete").toBool(), application);
    if (application) {
        QCOMPARE(firmwareVersion(tty), kFactoryVersion);
        return;
    }
    QCOMPARE(dump.value("mode").toString(), QStringLiteral("loader"));
    QVERIFY(!exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
    QCOMPARE(loaderExchange(tty, checkData(kImage.left(128))).status, 28);
    QCOMPARE(loaderExchange(tty, enterData()).status, 1);
}

// Run without the fixture, which would also take the path away: the simulator does it itself.
void TestGimbalSimPower::dieAfterTakesThePortsPath()
{
    QTemporaryDir dir;
    const QString port = dir.filePath("gimbal");
    const QString flashOut = dir.filePath("flash.bin");
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(GimbalSim::executable(),
                  {"--port", port, "--baud", "0", "--die-after", "3", "--flash-out", flashOut});
    QVERIFY2(process.waitForReadyRead(kReplyTimeoutMs), "gimbal-sim did not publish its port");
    QCOMPARE(QString::fromUtf8(process.readLine().trimmed()), port);
    RawTty tty;
    QVERIFY(tty.open(port));
    const QList<QByteArray> session = flashSession(kImage);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(loaderExchange(tty, session[i]).status, kSessionStatuses[i]);
    QVERIFY(tty.write(loaderFrame(session[3])));
    QVERIFY2(process.waitForFinished(kReplyTimeoutMs), "the simulator did not end");
    QVERIFY(!QFileInfo(port).isSymLink());
    // The flash went with the process: only a power cut keeps it.
    QVERIFY(!QFile::exists(flashOut));
}

void TestGimbalSimPower::portLeadingToALiveLineIsRefused_data()
{
    QTest::addColumn<bool>("stale");  // a path left behind that leads to the line, else the live one's own
    QTest::newRow("another simulator's port") << false;
    QTest::newRow("a path left behind, now leading to another simulator's line") << true;
}

void TestGimbalSimPower::portLeadingToALiveLineIsRefused()
{
    QFETCH(bool, stale);
    GimbalSim first;
    RawTty tty;
    QVERIFY(connectTo(first, tty));
    GimbalSim second;
    QString port = first.portPath();
    if (stale) {
        port = second.filePath("left-behind");
        QVERIFY(QFile::link(first.dump().value("pts").toString(), port));
    }
    QVERIFY(!second.start({"--port", port}));
    QVERIFY(first.leadsToItsGimbal());
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));

    // A path that leads to a line gone is taken over.
    QTemporaryDir dir;
    const QString dead = dir.filePath("dead");
    QVERIFY(QFile::link(dir.filePath("no-such-line"), dead));
    QVERIFY2(second.start({"--port", dead}), qPrintable(second.errorString()));
    QCOMPARE(second.portPath(), dead);
    QVERIFY(second.leadsToItsGimbal());
}

void TestGimbalSimPower::killedSimulatorsPortLeadsNowhere()
{
    GimbalSim sim;
    QVERIFY(sim.start());
    QVERIFY(sim.leadsToItsGimbal());
    QVERIFY(::kill(pid_t(sim.processId()), SIGKILL) == 0);
    QTRY_VERIFY2_WITH_TIMEOUT(!sim.isRunning(), "the simulator did not end", kReplyTimeoutMs);
    QVERIFY(!QFileInfo(sim.portPath()).isSymLink());
    QVERIFY(!sim.leadsToItsGimbal());
}

QTEST_GUILESS_MAIN(TestGimbalSimPower)
#include "tst_gimbalsim_power.moc"
