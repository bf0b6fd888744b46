// The simulated gimbal's line: a gimbal that stays silent, replies dropped, damaged, delayed or
// with noise between them, the port unplugged and plugged back in or gone in the middle of a
// loader session, and the bytes paced at the baud rate it is given.

#include "gimbalsimfixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

// Puts faults on the line between a simulated gimbal and a raw terminal and checks what the host
// then sees. Faults are chosen by options at start or switched through the control channel while
// the simulator runs, and both gimbal requests and loader frames are sent through them. Where the
// terminal alone cannot tell what happened, the trace or a state dump is consulted. Several checks
// rest on counting frames from the start of the simulator, so an added exchange shifts the results
// after it.
class TestGimbalSimLine : public QObject
{
    Q_OBJECT

private slots:
    void silentGimbal();
    void dropEvery();
    void corruptEvery();
    void noiseBetweenReplies();
    void replyDelay();
    void unplugAndReplug();
    void lineFaultsAfterLoaderReplies_data();
    void lineFaultsAfterLoaderReplies();
    void pacingAtTheGivenBaud();
};

void TestGimbalSimLine::silentGimbal()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--silent"}));
    QVERIFY(tty.write(request(0, ReadTelemetry)));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    // Silence covers loader frames as well as gimbal requests.
    QVERIFY(tty.write(loaderFrame(enterData())));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    // The control channel still answers while the line is silent, so silence can be lifted and set
    // again without a restart.
    QCOMPARE(sim.control("set silent 0"), QStringLiteral("ok"));
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
    QCOMPARE(sim.control("set silent 1"), QStringLiteral("ok"));
    QVERIFY(!exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
}

void TestGimbalSimLine::dropEvery()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--drop-every", "3"}));
    QList<bool> answered;
    for (int i = 0; i < 6; ++i)
        answered << bool(exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
    // With 3 given, the third and sixth replies go missing and the count then goes on.
    QCOMPARE(answered, (QList<bool>{true, true, false, true, true, false}));
    // Each dropped reply leaves an entry of its own in the trace, so the two gaps are known to be
    // drops and not slow replies.
    QCOMPARE(sim.trace([](const QJsonObject &e) { return e.value("dir") == "drop"; }).size(), 2);
}

void TestGimbalSimLine::corruptEvery()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--corrupt-every", "2"}));
    QList<bool> intact;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(tty.write(request(0, ReadTelemetry)));
        const QByteArray bytes = tty.read(kFrameSize, kReplyTimeoutMs);
        // A damaged reply keeps its full length; only findReply() below tells it from an intact
        // one.
        QCOMPARE(bytes.size(), kFrameSize);
        intact << bool(findReply(bytes));
    }
    QCOMPARE(intact, (QList<bool>{true, false, true, false}));
    // Loader replies are damaged alike.
    QCOMPARE(sim.control("set corrupt-every 1"), QStringLiteral("ok"));
    // The reply to this entry command is damaged too, so only its length is checked and the dump
    // below shows that the loader was entered all the same.
    QVERIFY(tty.write(loaderFrame(enterData())));
    QCOMPARE(tty.read(kLoaderReplyBytes, kReplyTimeoutMs).size(), kLoaderReplyBytes);
    QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("loader"));
    // With every reply damaged, the exchange yields status -1 in place of a loader status.
    QCOMPARE(loaderExchange(tty, eraseData(16)).status, -1);
}

void TestGimbalSimLine::noiseBetweenReplies()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--noise", "5"}));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(tty.write(request(0, ReadTelemetry)));
        // The noise comes ahead of each reply: 5 stray bytes, then the frame, whose first two
        // bytes are therefore at index 5. Reading exactly kFrameSize + 5 bytes leaves nothing over
        // for the next round.
        const QByteArray bytes = tty.read(kFrameSize + 5, kReplyTimeoutMs);
        QCOMPARE(bytes.size(), kFrameSize + 5);
        QCOMPARE(bytes.mid(5, 2), QByteArray("\x6F\x80", 2));
        QVERIFY(findReply(bytes));
    }
}

void TestGimbalSimLine::replyDelay()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--reply-delay-ms", "250"}));
    QVERIFY(tty.write(request(0, ReadTelemetry)));
    // Nothing may arrive in the first 150 ms of a 250 ms delay; the gap leaves room for a slow
    // machine.
    QVERIFY(tty.read(1, 150).isEmpty());
    QVERIFY(findReply(tty.read(kFrameSize, kReplyTimeoutMs)));

    // Replies keep their order when the delay changes while one waits.
    QVERIFY(tty.write(request(0, ReadParams1)));
    // The first reply is still waiting out its 250 ms when the delay drops to 0, so the second
    // could overtake it if each were simply sent when due.
    QCOMPARE(sim.control("set reply-delay-ms 0"), QStringLiteral("ok"));
    QVERIFY(tty.write(request(0, ReadParams2)));
    const QByteArray both = tty.read(2 * kFrameSize, kReplyTimeoutMs);
    QCOMPARE(both.size(), 2 * kFrameSize);
    QCOMPARE(int(both[kReplyCodeByte]), int(ReplyParams1));
    QCOMPARE(int(both[kFrameSize + kReplyCodeByte]), int(ReplyParams2));

    // A power cycle loses what the controller had not sent yet.
    QCOMPARE(sim.control("set reply-delay-ms 200"), QStringLiteral("ok"));
    QVERIFY(tty.write(request(0, ReadTelemetry)));
    // Waits for the fourth received frame, counting the three requests above, so that the reset
    // finds a reply pending. Without this the reset could come first and the request would be
    // answered after it.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kReplyTimeoutMs, 4),
             "the trace did not show four received frames");
    QCOMPARE(sim.control("reset"), QStringLiteral("ok"));
    // Listens for 400 ms, twice the delay, so a reply that had survived the reset would be seen.
    QVERIFY(tty.read(1, 400).isEmpty());
}

void TestGimbalSimLine::unplugAndReplug()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));

    QCOMPARE(sim.control("unplug"), QStringLiteral("ok"));
    QVERIFY2(tty.hungUp(kReplyTimeoutMs), "the line is still there");
    QVERIFY(!QFileInfo::exists(sim.portPath()));
    // The check above follows the link and is also false for a dangling one, so this makes sure
    // the link itself is gone.
    QVERIFY(!QFileInfo(sim.portPath()).isSymLink());
    QCOMPARE(sim.dump().value("plugged").toBool(), false);

    QCOMPARE(sim.control("replug"), QStringLiteral("ok"));
    QVERIFY(QFileInfo::exists(sim.portPath()));
    // The first terminal was hung up and stays so; the port that came back has to be opened anew.
    RawTty again;
    QVERIFY(again.open(sim.portPath()));
    QVERIFY(exchange(again, request(0, ReadTelemetry)));
    // Plugging in a port that is already plugged in is refused.
    QVERIFY(sim.control("replug").startsWith("error:"));
}

void TestGimbalSimLine::lineFaultsAfterLoaderReplies_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("pathBack");  // the port's path is there again afterwards
    QTest::addColumn<bool>("running");   // the simulator still runs afterwards
    QTest::newRow("unplugged") << QStringList{"--unplug-after", "2"} << false << true;
    // The port returns by itself 50 ms after it went, with no replug command sent.
    QTest::newRow("unplugged and plugged back in") << QStringList{"--unplug-after", "2", "--replug-after-ms", "50"}
                                                   << true << true;
    QTest::newRow("gone") << QStringList{"--die-after", "2"} << false << false;
}

// The host gets exactly two replies; its third command finds the line gone.
void TestGimbalSimLine::lineFaultsAfterLoaderReplies()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, pathBack);
    QFETCH(bool, running);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    const QByteArray block(128, '\x33');
    QCOMPARE(loaderExchange(tty, enterData(), kReplyTimeoutMs).status, 1);
    // This is the second reply, the one that sets off the fault in each row.
    QCOMPARE(loaderExchange(tty, checkData(block), kReplyTimeoutMs).status, 2);
    QVERIFY(tty.write(loaderFrame(eraseData(256))));
    QVERIFY2(tty.hungUp(kReplyTimeoutMs), "the line is still there");
    // The end of the process and the return of the path come some time after the hang-up, so both
    // are polled until they hold or the time runs out.
    QTRY_VERIFY2_WITH_TIMEOUT(sim.isRunning() == running, "the simulator did not end", kReplyTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(sim.portPath()) == pathBack, "the port's path is wrong",
                              kReplyTimeoutMs);
}

// The clock starts once the line is connected, so start-up is not counted. At 115200 baud the same
// 128 bytes would take about 11 ms, so the limit of 125 ms fails if the given rate is ignored.
void TestGimbalSimLine::pacingAtTheGivenBaud()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--baud", "9600"}));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
    // 64 bytes each way at 10 bits a byte: at least 133 ms on the line.
    QVERIFY2(clock.elapsed() >= 125, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestGimbalSimLine)
#include "tst_gimbalsim_line.moc"
