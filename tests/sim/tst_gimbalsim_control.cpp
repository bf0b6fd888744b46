// The simulator itself: its trace of the frames that crossed the line in both directions and of
// the port opened and closed, its control channel refusing lines it cannot carry out, a bad
// switch that keeps it from starting, and its README listing the options it has.

#include "gimbalsimfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Checks what the simulator reports about itself and how it takes its input, apart from the
// gimbal's own behaviour. One test sends a single request and compares the trace with the bytes
// that really crossed the line, then stops the simulator to see the port released. The others need
// no terminal: they send lines to the control channel, start the simulator with a bad option, or
// run the program once for its option table.
class TestGimbalSimControl : public QObject
{
    Q_OBJECT

private slots:
    void traceRecordsBothDirections();
    void controlChannelRefusesNonsense_data();
    void controlChannelRefusesNonsense();
    void badOptionStopsTheSimulator();
    void readmeListsTheOptionsTheSimulatorHas();
};

void TestGimbalSimControl::traceRecordsBothDirections()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    const QByteArray sent = request(CommandRun, ReadTelemetry);
    QVERIFY(tty.write(sent));
    const QByteArray got = tty.read(kFrameSize, kReplyTimeoutMs);
    QVERIFY(findReply(got));
    // The reply can reach the terminal before its trace entry can be read, so the test waits for
    // the entry before it counts frames.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "tx"; }),
             "the trace did not show a reply sent");

    const QList<QJsonObject> frames = sim.trace([](const QJsonObject &e) { return e.value("proto") == "gimbal"; });
    // One request and one reply, in that order; the indexes below rely on it.
    QCOMPARE(frames.size(), 2);
    const QJsonObject &rx = frames[0];
    const QJsonObject &tx = frames[1];
    QCOMPARE(rx.value("dir").toString(), QStringLiteral("rx"));
    QCOMPARE(rx.value("hex").toString(), QString::fromLatin1(sent.toHex()));
    QCOMPARE(rx.value("crc_ok").toBool(), true);
    QCOMPARE(rx.value("command").toInt(), 1);
    QCOMPARE(rx.value("request").toInt(), 33);
    QCOMPARE(tx.value("dir").toString(), QStringLiteral("tx"));
    // The trace must show the very bytes the terminal read, as lower-case hex without separators,
    // which is what toHex() yields.
    QCOMPARE(tx.value("hex").toString(), QString::fromLatin1(got.toHex()));
    QCOMPARE(tx.value("crc_ok").toBool(), true);
    QCOMPARE(tx.value("ack").toInt(), 1);
    // The reply to the run command already reports the new state, 2, along with acknowledgement 1.
    QCOMPARE(tx.value("state").toInt(), 2);
    QCOMPARE(tx.value("reply").toInt(), 33);
    QCOMPARE(rx.value("line_baud").toInt(), 115200);
    QVERIFY(rx.value("t_us").toDouble() > 0);
    QVERIFY(tx.value("t_us").toDouble() >= rx.value("t_us").toDouble());
    QVERIFY(!sim.trace([](const QJsonObject &e) { return e.value("event") == "host-open"; }).isEmpty());

    // Stopped while the port is still open, it lets go of the line before it ends.
    sim.stop();
    // Asks about the link itself: QFileInfo::exists() follows links, so it would also be false for
    // a dangling link left behind.
    QVERIFY(!QFileInfo(sim.portPath()).isSymLink());
    QCOMPARE(sim.trace().constLast().value("event").toString(), QStringLiteral("host-close"));
    QVERIFY2(tty.hungUp(kReplyTimeoutMs), "the line is still there");
}

void TestGimbalSimControl::controlChannelRefusesNonsense_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown command") << "jump";
    QTest::newRow("unknown setting") << "set colour red";
    QTest::newRow("not a number") << "set drop-every often";
    QTest::newRow("bad loader rule") << "set loader-fail 3";
    QTest::newRow("parameter out of range") << "param 47 1";
    QTest::newRow("bad device word") << "set device-word 4c4b";
    // Setting the port is refused here because it can be chosen only when the simulator starts.
    QTest::newRow("option given at start only") << "set port elsewhere";
}

// A refused line must answer with an error, leave the parameter block as it was and keep the
// simulator running. The block is dumped before and after, so a line that is refused but still
// half applied to the parameters would show up.
void TestGimbalSimControl::controlChannelRefusesNonsense()
{
    QFETCH(QString, line);
    GimbalSim sim;
    QVERIFY(sim.start());
    const QString before = sim.dump().value("params").toString();
    QVERIFY2(sim.control(line).startsWith("error: "), qPrintable(line));
    QCOMPARE(sim.dump().value("params").toString(), before);
    QVERIFY(sim.isRunning());
}

void TestGimbalSimControl::badOptionStopsTheSimulator()
{
    GimbalSim sim;
    // The same value that the control channel refuses for this setting must make start() fail when
    // given as an option.
    QVERIFY(!sim.start({"--drop-every", "often"}));
}

void TestGimbalSimControl::readmeListsTheOptionsTheSimulatorHas()
{
    QProcess process;
    process.start(GimbalSim::executable(), {"--options-markdown"});
    QVERIFY2(process.waitForFinished(kReplyTimeoutMs), "gimbal-sim did not print its options");
    const QString table = QString::fromUtf8(process.readAllStandardOutput());
    // Guards the comparison below: contains() is true for an empty string, so a program that
    // printed nothing would otherwise pass.
    QVERIFY(table.contains("| `--die-after N` |"));

    QFile readme(QStringLiteral(LUMK4R_SIM_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    // The table must stand in the README exactly as printed, spaces and line ends included, so a
    // change to the options or their descriptions needs the printed table copied there again.
    QVERIFY2(QString::fromUtf8(readme.readAll()).contains(table),
             "sim/README.md does not hold the table that gimbal-sim --options-markdown prints");
}

QTEST_GUILESS_MAIN(TestGimbalSimControl)
#include "tst_gimbalsim_control.moc"
