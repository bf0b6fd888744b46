// The link's port against the simulated gimbal on a pseudo-terminal: a gimbal gone silent or
// unplugged and back, waited for on its port, a line with nothing behind it, the user's
// disconnect and the port freed for flashing, a name the link cannot use, connecting again, a
// port that will not open, the port list passed on, and the link's thread stopped. What goes on the line is seen in the simulator's trace, what the link reports as
// its widgets would see it.

#include "commrt.h"
#include "commrtfixture.h"
#include "gimbalsim.h"
#include "gimbalstore.h"
#include "linkframe.h"
#include "linkstatus.h"
#include "rawtty.h"

#include <QJsonObject>
#include <QString>
#include <QTest>

namespace {

bool isGimbalTx(const QJsonObject &e)
{
    return e.value("dir").toString() == "tx" && e.value("proto").toString() == "gimbal";
}

bool isEvent(const QJsonObject &e, const QString &name)
{
    return e.value("dir").toString() == "event" && e.value("event").toString() == name;
}

// How long a connected gimbal may be silent before it counts as lost: 52 requests of 50 ms.
constexpr int kLossWindowMs = 2600;

QString onPort(LinkStatus status, const QString &port)
{
    return QStringLiteral("status %1 on %2").arg(int(status)).arg(port);
}

} // namespace

class TestCommrtPort : public CommrtFixture
{
    Q_OBJECT

private slots:
    void silentGimbalIsLostOnceAndRecovers();
    void unplugAndReplugRecoverWithoutTheUser();
    void unplugWhileConnectingReportsNoLossButWaits();
    void lossIsFollowedByWaitingOnThePort_data();
    void lossIsFollowedByWaitingOnThePort();
    void lineWithNothingBehindItIsToldWithinTheLossWindow();
    void disconnectAndClosePortEndTheLink_data();
    void disconnectAndClosePortEndTheLink();
    void unacceptableNameIsReportedAndKeepsOpenPort();
    void connectingAgainReplacesThePort();
    void portThatWillNotOpenIsReported();
    void refreshPassesOnChangedNames();
    void stopEndsThreadWithinOneCycle();
};

void TestCommrtPort::silentGimbalIsLostOnceAndRecovers()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    QCOMPARE(sim->control("set silent 1").left(2), QStringLiteral("ok"));

    QTRY_COMPARE_WITH_TIMEOUT(recorder->count("status 255"), 1, kSettleTimeoutMs);
    QTRY_COMPARE(int(gimbalTelemetry.gimbalState), 255);
    QVERIFY(!link->isConnected());

    // Lost at the 52nd request without a reply: the 53rd asks for the parameters with stop.
    // Each unanswered request as request code * 1000 + command.
    const auto unansweredRequests = [&] {
        const QList<QJsonObject> trace = sim->trace();
        int lastReply = -1;
        for (int i = 0; i < trace.size(); ++i) {
            if (isGimbalTx(trace[i]))
                lastReply = i;
        }
        QList<int> unanswered;
        for (int i = lastReply + 1; i < trace.size(); ++i) {
            if (isGimbalRx(trace[i]))
                unanswered.append(trace[i].value("request").toInt() * 1000
                                  + trace[i].value("command").toInt());
        }
        return unanswered;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(unansweredRequests().size() >= 57,
                              qPrintable(QString("only %1 unanswered requests").arg(unansweredRequests().size())),
                              kSettleTimeoutMs);
    const QList<int> unanswered = unansweredRequests();
    // A request that crossed the last reply on the line is one more without an answer.
    const int telemetryRequests = int(unanswered.indexOf(17002));
    QVERIFY2(telemetryRequests == 52 || telemetryRequests == 53,
             qPrintable(QString::number(telemetryRequests)));
    QCOMPARE(unanswered.mid(0, telemetryRequests), QList<int>(telemetryRequests, 33000));
    QCOMPARE(unanswered.mid(telemetryRequests, 5), QList<int>(5, 17002));
    QCOMPARE(recorder->count("status 255"), 1);

    const int before = int(recorder->events.size());
    const int traceBefore = int(sim->trace().size());
    QCOMPARE(sim->control("set silent 0").left(2), QStringLiteral("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder->events.mid(before).mid(0, 3),
                              (QStringList{"status 253", "state 0", "parameters"}), kSettleTimeoutMs);
    QTRY_COMPARE(requestRuns(sim->trace(), traceBefore), (QList<int>{17, 18, 33}));
    QVERIFY(link->isConnected());
}

void TestCommrtPort::unplugAndReplugRecoverWithoutTheUser()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int before = int(recorder->events.size());

    QCOMPARE(sim->control("unplug").left(2), QStringLiteral("ok"));
    // Well before the 2.6 s of silence that the loss rule would need.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(before), QList<int>{255}, 2000);
    QVERIFY(!link->isConnected());
    QCOMPARE(int(gimbalTelemetry.gimbalState), 255);

    const int traceBefore = int(sim->trace().size());
    QCOMPARE(sim->control("replug").left(2), QStringLiteral("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(before), (QList<int>{255, 253}), kSettleTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim->trace(), traceBefore), (QList<int>{17, 18, 33}),
                              kSettleTimeoutMs);
    QVERIFY(indexWhere(sim->trace(), [](const QJsonObject &e) { return isEvent(e, "host-open"); },
                       traceBefore) >= 0);
    QVERIFY(link->isConnected());
}

void TestCommrtPort::unplugWhileConnectingReportsNoLossButWaits()
{
    QVERIFY(startSim({"--silent"}));
    link->connectCom();
    QVERIFY2(sim->waitForTrace(isGimbalRx, kSettleTimeoutMs, 3), "the gimbal got no further requests");
    QCOMPARE(sim->control("unplug").left(2), QStringLiteral("ok"));
    QTRY_VERIFY2_WITH_TIMEOUT(recorder->events.contains(onPort(LinkWaitingForGimbal, sim->portPath())),
                              qPrintable("the wait for the adapter was not told: " + recorder->events.join(" | ")),
                              kSettleTimeoutMs);
    QCOMPARE(sim->control("set silent 0").left(2), QStringLiteral("ok"));
    QCOMPARE(sim->control("replug").left(2), QStringLiteral("ok"));
    // Reopened by itself; the first reply is the first status code reported.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(), QList<int>{253}, kSettleTimeoutMs);
}

void TestCommrtPort::lossIsFollowedByWaitingOnThePort_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("toldWithinMs");
    QTest::newRow("gimbal silent") << "set silent 1" << kSettleTimeoutMs;
    // Well before the loss window: the port fails underneath.
    QTest::newRow("adapter unplugged") << "unplug" << 2000;
}

void TestCommrtPort::lossIsFollowedByWaitingOnThePort()
{
    QFETCH(QString, fault);
    QFETCH(int, toldWithinMs);
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int before = int(recorder->events.size());

    QCOMPARE(sim->control(fault).left(2), QStringLiteral("ok"));
    const QString waiting = onPort(LinkWaitingForGimbal, sim->portPath());
    QTRY_VERIFY2_WITH_TIMEOUT(recorder->events.contains(waiting),
                              qPrintable("no wait told: " + recorder->events.mid(before).join(" | ")), toldWithinMs);
    // Right after the loss, so that it replaces "Disconnected" on the status bar.
    const QStringList after = recorder->events.mid(before);
    QCOMPARE(after.mid(int(after.indexOf("status 255")), 2), (QStringList{"status 255", waiting}));
    QCOMPARE(recorder->events.count(waiting), 1);
}

void TestCommrtPort::lineWithNothingBehindItIsToldWithinTheLossWindow()
{
    RawTty line;
    QVERIFY2(line.openPseudoTerminal(), qPrintable(line.errorString()));
    link->setPortName(line.peerPath());
    link->connectCom();

    const QString noAnswer = onPort(LinkNoAnswer, line.peerPath());
    QTRY_VERIFY2_WITH_TIMEOUT(recorder->events.contains(noAnswer),
                              qPrintable("not told within the loss window: " + recorder->events.join(" | ")),
                              kLossWindowMs);
    // The first thing reported, and the link goes on asking.
    QCOMPARE(recorder->events, QStringList{noAnswer});
    line.read(1 << 16, 1);
    QByteArray asked;
    // Read a little at a time: the link writes from this thread's event loop.
    QTRY_VERIFY2_WITH_TIMEOUT((asked += line.read(1 << 16, 1)).size() >= 2 * kFrameSize,
                              "the link stopped asking after it told the user", kSettleTimeoutMs);
    QVERIFY(!link->isConnected());
}

void TestCommrtPort::disconnectAndClosePortEndTheLink_data()
{
    QTest::addColumn<bool>("connectFirst");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("stateAfter");

    QTest::newRow("disconnect, never connected") << false << true << QList<int>{255} << 255;
    QTest::newRow("disconnect, connected") << true << true << QList<int>{255} << 255;
    QTest::newRow("port freed for flashing") << true << false << QList<int>{} << 0;
}

void TestCommrtPort::disconnectAndClosePortEndTheLink()
{
    QFETCH(bool, connectFirst);
    QFETCH(bool, byUser);
    QFETCH(QList<int>, reported);
    QFETCH(int, stateAfter);

    QVERIFY(startSim());
    if (connectFirst) {
        link->connectCom();
        QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    }
    const int before = int(recorder->events.size());
    if (byUser)
        link->disconnectCom();
    else
        link->closePort();
    if (connectFirst)
        QVERIFY2(sim->waitForTrace([](const QJsonObject &e) { return isEvent(e, "host-close"); }),
                 "the line was not closed");
    QVERIFY(!link->isConnected());

    const int sent = int(sim->trace(isGimbalRx).size());
    QTest::qWait(4 * Commrt::kPollIntervalMs);
    QCOMPARE(int(sim->trace(isGimbalRx).size()), sent);
    QCOMPARE(recorder->statuses(before), reported);
    QCOMPARE(recorder->events.size() - before, reported.size());
    QCOMPARE(int(gimbalTelemetry.gimbalState), stateAfter);
}

void TestCommrtPort::unacceptableNameIsReportedAndKeepsOpenPort()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int traceBefore = int(sim->trace().size());

    link->setPortName(QString());
    link->connectCom();
    // Said to the user, not only to the log: what happened and what to do.
    QTRY_VERIFY2(recorder->events.contains("open failed No port is chosen: plug in the gimbal's adapter, pick "
                                           "its port in the list, then connect."),
                 qPrintable("no report of the missing port name: " + recorder->events.join(" | ")));
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim->trace(), traceBefore).mid(0, 4),
                              (QList<int>{17, 18, 33}), kSettleTimeoutMs);
    QCOMPARE(sim->trace([](const QJsonObject &e) { return isEvent(e, "host-close"); }).size(), 0);
}

void TestCommrtPort::connectingAgainReplacesThePort()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    link->connectCom();
    QVERIFY2(sim->waitForTrace([](const QJsonObject &e) { return isEvent(e, "host-open"); },
                               kSettleTimeoutMs, 2), "the line was not opened a second time");
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(), (QList<int>{253, 253}), kSettleTimeoutMs);
    QList<QString> events;
    for (const QJsonObject &e : sim->trace()) {
        if (e.value("dir").toString() == "event")
            events.append(e.value("event").toString());
    }
    QCOMPARE(events, (QList<QString>{"host-open", "host-close", "host-open"}));
}

void TestCommrtPort::portThatWillNotOpenIsReported()
{
    QVERIFY(startSim());
    const QString absent = sim->filePath("no-such-port");
    link->setPortName(absent);
    link->connectCom();
    QTRY_COMPARE(recorder->events.size(), 1);
    const QString event = recorder->events.first();
    QVERIFY2(event.startsWith("open failed Cannot open " + absent + ": "), qPrintable(event));
    QVERIFY(!link->isConnected());

    // The user's disconnect still ends on "Disconnected".
    link->disconnectCom();
    QTRY_COMPARE(recorder->statuses(), QList<int>{255});
}

void TestCommrtPort::refreshPassesOnChangedNames()
{
    ports = {"/tmp/lumk4r-test-a"};
    QCOMPARE(link->availablePortNames(), ports);

    // The same names, one replaced by another, one added, and the same again.
    link->refreshDevices();
    ports = {"/tmp/lumk4r-test-b"};
    link->refreshDevices();
    ports = {"/tmp/lumk4r-test-b", "/tmp/lumk4r-test-c"};
    link->refreshDevices();
    link->refreshDevices();

    QTRY_COMPARE(recorder->events,
                 (QStringList{"ports /tmp/lumk4r-test-b", "ports /tmp/lumk4r-test-b,/tmp/lumk4r-test-c"}));
}

void TestCommrtPort::stopEndsThreadWithinOneCycle()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int sentBefore = int(sim->trace(isGimbalRx).size());
    link->stop();
    QVERIFY2(link->wait(Commrt::kStopWaitMs), "the link thread did not stop");
    // At most the request already built when stop() came; no further cycle.
    QTest::qWait(4 * Commrt::kPollIntervalMs);
    QVERIFY(int(sim->trace(isGimbalRx).size()) - sentBefore <= 1);
}

QTEST_GUILESS_MAIN(TestCommrtPort)
#include "tst_commrt_port.moc"
