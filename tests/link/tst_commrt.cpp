// The link against the simulated gimbal on a pseudo-terminal: what goes on the line, seen in
// the simulator's trace, and what the link reports, seen as its widgets would.

#include "commrt.h"
#include "gimbalsim.h"
#include "gimbalstore.h"
#include "linkrecorder.h"
#include "portnaming.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// An upper bound, not a delay: the waits that use it end as soon as their condition holds. It must
// stay above the 2.6 s a silent gimbal needs to count as lost.
constexpr int kSettleTimeoutMs = 5000;

// Directions in the trace are the simulator's: "rx" is a request the link sent, "tx" a reply of
// the gimbal.
bool isGimbalRx(const QJsonObject &e)
{
    return e.value("dir").toString() == "rx" && e.value("proto").toString() == "gimbal";
}

bool isGimbalTx(const QJsonObject &e)
{
    return e.value("dir").toString() == "tx" && e.value("proto").toString() == "gimbal";
}

bool isEvent(const QJsonObject &e, const QString &name)
{
    return e.value("dir").toString() == "event" && e.value("event").toString() == name;
}

// The request codes the link sent, with repeats folded: 17, 17, 18, 33, 33 gives 17, 18, 33.
// From a point in the trace on, the telemetry requests before the first other one are left out.
QList<int> requestRuns(const QList<QJsonObject> &trace, int fromEntry = 0)
{
    QList<int> runs;
    // Telemetry requests are skipped only when the caller names a later starting point, where
    // polling is already under way. From such a point 33, 33, 1, 1, 2, 33 gives 1, 2, 33; the
    // first other code ends the skipping for good.
    bool leading = fromEntry > 0;
    for (int i = fromEntry; i < trace.size(); ++i) {
        if (!isGimbalRx(trace[i]))
            continue;
        const int code = trace[i].value("request").toInt();
        leading = leading && code == 33;
        if (leading)
            continue;
        if (runs.isEmpty() || runs.last() != code)
            runs.append(code);
    }
    return runs;
}

// The index returned counts from the start of the trace, not from the starting point, so it can be
// compared with other positions in the same trace. Without a match it is -1.
int indexWhere(const QList<QJsonObject> &trace, const std::function<bool(const QJsonObject &)> &match,
               int from = 0)
{
    for (int i = from; i < trace.size(); ++i) {
        if (match(trace[i]))
            return i;
    }
    return -1;
}

// The bytes of a block that travel on the line: all but 19 to 23 and 27 to 31, which are zeroed.
QByteArray travelled(QByteArray block)
{
    // Works on its own copy, so the caller's block keeps its bytes. The block needs at least 32
    // bytes, as index 31 is written.
    for (int i : {19, 20, 21, 22, 23, 27, 28, 29, 30, 31})
        block[i] = 0;
    return block.toHex();
}

QByteArray simParams(GimbalSim &sim)
{
    // The simulator's dump holds its parameters as hex text. They are decoded, masked and encoded
    // again, so that both sides of a comparison have gone through travelled().
    return travelled(QByteArray::fromHex(sim.dump().value("params").toString().toLatin1()));
}

QByteArray storedParamBytes()
{
    // The link runs in its own thread, so the block is copied while the lock is held. The caller
    // gets bytes of its own and needs no lock to read them.
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return QByteArray(reinterpret_cast<const char *>(gimbalParam.bytes()), GimbalParam::kSize);
}

} // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, also for
// each row of a _data() slot. So every test and row starts with a simulator, link and recorder of
// its own.
class TestCommrt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectingToSilentGimbalAsksForParametersWithStop();
    void firstReplyConnectsThenParametersThenTelemetry();
    void uploadWritesBothPartsWhileTelemetryArrives();
    void acknowledgements_data();
    void acknowledgements();
    void saveAcknowledgementClearsPendingCalibration();
    void silentGimbalIsLostOnceAndRecovers();
    void unplugAndReplugRecoverWithoutTheUser();
    void unplugWhileConnectingReportsNothing();
    void busyGuiThreadSendsNoBurstOfStaleRequests();
    void disconnectAndClosePortEndTheLink_data();
    void disconnectAndClosePortEndTheLink();
    void unacceptableNameKeepsOpenPortAndStartsOver();
    void connectingAgainReplacesThePort();
    void portThatWillNotOpenIsReported();
    void refreshPassesOnChangedNames();
    void stopEndsThreadWithinOneCycle();

private:
    // Returns false on failure instead of using QVERIFY, which would only leave the helper and let
    // the test go on. The caller wraps it in QVERIFY.
    bool startSim(const QStringList &args = {});
    bool waitUntilPolling();

    std::unique_ptr<GimbalSim> sim;
    // What the link's port list holds: only ports this test names.
    StringList ports;
    std::unique_ptr<Commrt> link;
    std::unique_ptr<LinkRecorder> recorder;
};

void TestCommrt::init()
{
    sim = std::make_unique<GimbalSim>();
    ports.clear();
    // The link gets a function that reads the member, so a test changes the ports the link finds
    // by assigning to ports.
    link = std::make_unique<Commrt>([this] { return ports; });
    // Connected before the thread starts, so that no report of the link can be missed.
    recorder = std::make_unique<LinkRecorder>(*link);
    link->start();
}

void TestCommrt::cleanup()
{
    // The link is stopped and destroyed before the simulator at the other end of its line. One
    // test has already stopped the link by then, so stop() has to bear a second call.
    link->stop();
    recorder.reset();
    link.reset();
    sim.reset();
}

bool TestCommrt::startSim(const QStringList &args)
{
    if (!sim->start(args)) {
        qWarning() << sim->errorString();
        return false;
    }
    // The path is known only once the simulator runs. This only names the port; the test calls
    // connectCom() itself, which lets a row check a link that was never connected.
    link->setPortName(sim->portPath());
    return true;
}

bool TestCommrt::waitUntilPolling()
{
    // qWaitFor() runs the event loop, which delivers the queued signals to the recorder. The count
    // covers the whole test, so this wait tells something only about the first connection: after a
    // reconnect the old entries would satisfy it at once.
    if (QTest::qWaitFor([&] { return recorder->count("telemetry") >= 2; }, kSettleTimeoutMs))
        return true;
    qWarning("the link did not announce telemetry twice within %d ms", kSettleTimeoutMs);
    return false;
}

void TestCommrt::connectingToSilentGimbalAsksForParametersWithStop()
{
    QVERIFY(startSim({"--silent"}));
    link->connectCom();
    // Ten requests at 50 ms take about half a second, far less than the 52 unanswered ones that
    // make a loss, so no report is due yet.
    QVERIFY2(sim->waitForTrace(isGimbalRx, kSettleTimeoutMs, 10), "the gimbal got no further requests");
    for (const QJsonObject &rx : sim->trace(isGimbalRx)) {
        QCOMPARE(rx.value("request").toInt(), 17);
        // Command 2 is stop: it goes with every request for parameters as long as the gimbal has
        // not answered.
        QCOMPARE(rx.value("command").toInt(), 2);
        QVERIFY(rx.value("crc_ok").toBool());
        QCOMPARE(rx.value("line_baud").toInt(), 115200);
    }
    QCOMPARE(recorder->events, QStringList());
    QVERIFY(!link->isConnected());
}

void TestCommrt::firstReplyConnectsThenParametersThenTelemetry()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");

    const QStringList &events = recorder->events;
    QCOMPARE(events.first(), QStringLiteral("status 253"));
    QCOMPARE(events.value(1), QStringLiteral("state 0"));
    // indexOf() gives -1 for an entry that is not there, so this also fails if the parameters were
    // never announced. The same holds for the telemetry below, once the parameters are known to be
    // there.
    QVERIFY(events.indexOf("parameters") > 1);
    QVERIFY(events.indexOf("telemetry") > events.indexOf("parameters"));
    QCOMPARE(recorder->statuses(), QList<int>{253});
    QCOMPARE(recorder->count("state 0"), 1);
    QCOMPARE(requestRuns(sim->trace()), (QList<int>{17, 18, 33}));
    const QList<QJsonObject> rx = sim->trace(isGimbalRx);
    QCOMPARE(rx.first().value("command").toInt(), 2);
    // Once polling runs, the requests no longer carry the stop command that went with the first
    // ones.
    QCOMPARE(rx.last().value("command").toInt(), 0);
    QVERIFY(link->isConnected());

    const QJsonObject dump = sim->dump();
    // Both blocks are masked first, since the bytes that do not travel on the line may differ
    // between the link's store and the simulator.
    QCOMPARE(travelled(storedParamBytes()), simParams(*sim));
    QCOMPARE(int(link->gimbalProductCode()), dump.value("product_code").toInt());
    QCOMPARE(int(gimbalTelemetry.firmwareVersion), dump.value("firmware_version").toInt());
    QCOMPARE(int(gimbalTelemetry.gimbalState), 0);
}

void TestCommrt::uploadWritesBothPartsWhileTelemetryArrives()
{
    // Replies held back 120 ms keep telemetry replies in flight when the write begins.
    QVERIFY(startSim({"--reply-delay-ms", "120"}));
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");

    // Taken before the lock below: storedParamBytes() locks the same mutex, which is not
    // recursive, and would block for good inside that scope.
    QByteArray expected = storedParamBytes();
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        // Both changes give a new value whatever was there: adding 7 wraps (250 becomes 1), and an
        // exclusive or with a value other than zero always flips bits. The simulator can therefore
        // match only if both bytes were really written. They sit at offsets 4 and 46 of the block.
        gimbalParam.roll_max_rate = quint8(gimbalParam.roll_max_rate + 7);
        gimbalParam.passthrough[11] = quint8(gimbalParam.passthrough[11] ^ 0x5A);
        expected[4] = char(gimbalParam.roll_max_rate);
        expected[46] = char(gimbalParam.passthrough[11]);
    }
    // Both positions are taken before the request, so that what the connection itself reported and
    // sent stays out of the checks.
    const int before = int(recorder->events.size());
    const int traceBefore = int(sim->trace().size());
    link->request(1);

    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim->trace(), traceBefore), (QList<int>{1, 2, 33}),
                              kSettleTimeoutMs);
    QCOMPARE(simParams(*sim), travelled(expected));

    const QStringList during = recorder->events.mid(before);
    // 251 is reported while the write is under way, 252 when it is done. With 251 at entry 3 and
    // 252 at entry 8, the slice below holds entries 3 to 7, and a telemetry entry must be among
    // them.
    const int firstUploading = int(during.indexOf("status 251"));
    const int uploaded = int(during.indexOf("status 252"));
    QVERIFY(firstUploading >= 0);
    QVERIFY(uploaded > firstUploading);
    QVERIFY2(during.mid(firstUploading, uploaded - firstUploading).contains("telemetry"),
             "telemetry replies arrive while the write waits for its reply");
    // Counts every frame of the first part, repeats included, over the whole trace. The recorder's
    // count also covers the whole test, so each such frame must have brought exactly one 251.
    const int uploadFrames = int(sim->trace([](const QJsonObject &e) {
                                     return isGimbalRx(e) && e.value("request").toInt() == 1;
                                 }).size());
    QCOMPARE(recorder->count("status 251"), uploadFrames);
}

void TestCommrt::acknowledgements_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QList<int>>("reported");

    // An empty list means that the command is acknowledged without any report to the user.
    // Otherwise success is reported as the command's own code, and failure as that code plus 128:
    // 4 gives 132, 6 gives 134.
    QTest::newRow("run, silently") << 1 << QStringList{} << QList<int>{};
    QTest::newRow("stop, silently") << 2 << QStringList{} << QList<int>{};
    QTest::newRow("save") << 3 << QStringList{} << QList<int>{3};
    QTest::newRow("calibrate angles") << 4 << QStringList{"--calib-ms", "100"} << QList<int>{4};
    QTest::newRow("calibrate sensors") << 5 << QStringList{"--calib-ms", "100"} << QList<int>{5};
    QTest::newRow("angles failed, alone")
        << 4 << QStringList{"--fail-command", "4"} << QList<int>{132};
    QTest::newRow("pause") << 6 << QStringList{} << QList<int>{6};
    QTest::newRow("pause failed") << 6 << QStringList{"--fail-command", "6"} << QList<int>{134};
}

void TestCommrt::acknowledgements()
{
    QFETCH(int, command);
    QFETCH(QStringList, simArgs);
    QFETCH(QList<int>, reported);

    QVERIFY(startSim(simArgs));
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int before = int(recorder->events.size());
    link->setGimbalCommand(quint8(command));

    // The command goes out until it is acknowledged, then the requests carry 0 again.
    const auto cleared = [&] {
        const QList<QJsonObject> rx = sim->trace(isGimbalRx);
        // Polling already sends 0 before the command, so only a 0 after its first appearance
        // counts. For the commands 0, 0, 3, 3, 0 sent is 2 and the 0 is found at 4. The test for
        // sent >= 0 comes first, as -1 must not become a starting index.
        const int sent = indexWhere(rx, [&](const QJsonObject &e) {
            return e.value("command").toInt() == command;
        });
        return sent >= 0 && indexWhere(rx, [](const QJsonObject &e) {
                                return e.value("command").toInt() == 0;
                            }, sent) > sent;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(cleared(), "the pending command was not cleared", kSettleTimeoutMs);
    // A repeat of the command that crossed its acknowledgement may be acknowledged again; what
    // counts is which codes are reported.
    const auto distinct = [&] {
        QList<int> codes;
        for (int code : recorder->statuses(before)) {
            if (!codes.contains(code))
                codes.append(code);
        }
        return codes;
    };
    QTRY_COMPARE(distinct(), reported);
    // An expected empty list matches at once, before the gimbal could have caused a report.
    // Waiting three more poll intervals and comparing again catches a code that comes late, in the
    // other rows too.
    QTest::qWait(3 * Commrt::kPollIntervalMs);
    QCOMPARE(distinct(), reported);
}

void TestCommrt::saveAcknowledgementClearsPendingCalibration()
{
    // Replies held back 200 ms leave time to set a second command before the first is
    // acknowledged. The long calibration keeps its own result from arriving during the test.
    QVERIFY(startSim({"--reply-delay-ms", "200", "--calib-ms", "20000"}));
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int before = int(recorder->events.size());

    link->setGimbalCommand(3);
    // The save must be seen on the line before the calibration is set, or the second command could
    // replace the first before it was ever sent.
    QVERIFY2(sim->waitForTrace([](const QJsonObject &e) {
        return isGimbalRx(e) && e.value("command").toInt() == 3;
    }), "the gimbal was not told to save");
    link->setGimbalCommand(5);
    QTRY_COMPARE(recorder->statuses(before), QList<int>{3});
    const int traceAfterAck = int(sim->trace().size());
    QVERIFY2(sim->waitForTrace([](const QJsonObject &e) {
        return isGimbalRx(e) && e.value("command").toInt() == 0;
    }), "the link did not go back to requests without a command");
    const QList<QJsonObject> trace = sim->trace();
    // Requests that still carry 5 may precede the first one without a command, so the check starts
    // there. From then on 5 must not come back.
    for (int i = indexWhere(trace, [](const QJsonObject &e) {
             return isGimbalRx(e) && e.value("command").toInt() == 0;
         }, traceAfterAck); i >= 0 && i < trace.size(); ++i) {
        if (isGimbalRx(trace[i]))
            QCOMPARE(trace[i].value("command").toInt(), 0);
    }
    QVERIFY(!recorder->statuses(before).contains(5));
}

void TestCommrt::silentGimbalIsLostOnceAndRecovers()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    // The simulator's answer is checked only for its leading "ok"; whatever follows does not
    // matter here.
    QCOMPARE(sim->control("set silent 1").left(2), QStringLiteral("ok"));

    QTRY_COMPARE_WITH_TIMEOUT(recorder->count("status 255"), 1, kSettleTimeoutMs);
    QTRY_COMPARE(int(gimbalTelemetry.gimbalState), 255);
    QVERIFY(!link->isConnected());

    // Lost at the 52nd request without a reply: the 53rd asks for the parameters with stop.
    // Each unanswered request as request code * 1000 + command.
    const auto unansweredRequests = [&] {
        const QList<QJsonObject> trace = sim->trace();
        // The scan keeps the position of the last reply, so only requests after it are collected.
        // Without any reply it stays -1 and the collection starts at entry 0.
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
    // Still one report: the requests that stay unanswered after the loss do not announce it again.
    QCOMPARE(recorder->count("status 255"), 1);

    const int before = int(recorder->events.size());
    const int traceBefore = int(sim->trace().size());
    // Recovery takes the same path as a first connection: connected, state, parameters, and the
    // requests 17, 18, 33 from the start. Neither connectCom() nor anything else is called on the
    // link.
    QCOMPARE(sim->control("set silent 0").left(2), QStringLiteral("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder->events.mid(before).mid(0, 3),
                              (QStringList{"status 253", "state 0", "parameters"}), kSettleTimeoutMs);
    QTRY_COMPARE(requestRuns(sim->trace(), traceBefore), (QList<int>{17, 18, 33}));
    QVERIFY(link->isConnected());
}

void TestCommrt::unplugAndReplugRecoverWithoutTheUser()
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

    // Taken after the unplug, so that the requests and the opening of the port found below belong
    // to the recovery.
    const int traceBefore = int(sim->trace().size());
    QCOMPARE(sim->control("replug").left(2), QStringLiteral("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(before), (QList<int>{255, 253}), kSettleTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim->trace(), traceBefore), (QList<int>{17, 18, 33}),
                              kSettleTimeoutMs);
    // The line must have been opened anew: replies alone would not show whether the link gave up
    // the old port and opened it again.
    QVERIFY(indexWhere(sim->trace(), [](const QJsonObject &e) { return isEvent(e, "host-open"); },
                       traceBefore) >= 0);
    QVERIFY(link->isConnected());
}

void TestCommrt::unplugWhileConnectingReportsNothing()
{
    QVERIFY(startSim({"--silent"}));
    link->connectCom();
    QVERIFY2(sim->waitForTrace(isGimbalRx, kSettleTimeoutMs, 3), "the gimbal got no further requests");
    QCOMPARE(sim->control("unplug").left(2), QStringLiteral("ok"));
    // The gimbal is made to answer before the adapter returns, so that the link finds it talking
    // as soon as the port is open again.
    QCOMPARE(sim->control("set silent 0").left(2), QStringLiteral("ok"));
    QCOMPARE(sim->control("replug").left(2), QStringLiteral("ok"));
    // Reopened by itself; the first reply is the first thing reported.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(), QList<int>{253}, kSettleTimeoutMs);
}

void TestCommrt::busyGuiThreadSendsNoBurstOfStaleRequests()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int traceBefore = int(sim->trace().size());
    // Sleeping, unlike qWait(), does not run the event loop, so nothing queued for this thread is
    // handled for 20 intervals of 50 ms.
    QThread::msleep(20 * Commrt::kPollIntervalMs);  // the GUI thread busy for a second
    // The count to wait for includes the requests already traced, so five more must arrive after
    // the busy spell for the gaps below to be judged.
    QVERIFY2(sim->waitForTrace(isGimbalRx, kSettleTimeoutMs, int(sim->trace(isGimbalRx).size()) + 5), "the gimbal got no further requests");

    // The request written when the GUI thread is free again may fall just before the next
    // regular one; a second close pair would be a burst of stale requests.
    qint64 previousUs = -1;
    int closePairs = 0;
    const QList<QJsonObject> trace = sim->trace();
    for (int i = traceBefore; i < trace.size(); ++i) {
        if (!isGimbalRx(trace[i]))
            continue;
        const qint64 us = qint64(trace[i].value("t_us").toDouble());
        // Times are in microseconds, so the limit is 10 ms, a fifth of the poll interval. Requests
        // at 1000000, 1004000 and 1050000 make one close pair, as the gaps are 4 ms and 46 ms. The
        // first request has none before it, which -1 marks.
        if (previousUs >= 0 && us - previousUs < 10'000)
            ++closePairs;
        previousUs = us;
    }
    QVERIFY2(closePairs <= 1, qPrintable(QStringLiteral("%1 requests within 10 ms of the one before")
                                             .arg(closePairs)));
}

void TestCommrt::disconnectAndClosePortEndTheLink_data()
{
    QTest::addColumn<bool>("connectFirst");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("stateAfter");

    // A disconnect by the user is reported as 255 even if there was no connection, and the state
    // becomes 255. Freeing the port reports nothing and leaves the last known state, 0, in place.
    QTest::newRow("disconnect, never connected") << false << true << QList<int>{255} << 255;
    QTest::newRow("disconnect, connected") << true << true << QList<int>{255} << 255;
    QTest::newRow("port freed for flashing") << true << false << QList<int>{} << 0;
}

void TestCommrt::disconnectAndClosePortEndTheLink()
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
    // A link that was never connected has no line open, so no closing could be waited for in that
    // row.
    if (connectFirst)
        QVERIFY2(sim->waitForTrace([](const QJsonObject &e) { return isEvent(e, "host-close"); }),
                 "the line was not closed");
    QVERIFY(!link->isConnected());

    const int sent = int(sim->trace(isGimbalRx).size());
    QTest::qWait(4 * Commrt::kPollIntervalMs);
    QCOMPARE(int(sim->trace(isGimbalRx).size()), sent);
    QCOMPARE(recorder->statuses(before), reported);
    // The total is compared as well as the codes, so that telemetry, state or any other entry
    // after the end of the link makes the test fail too.
    QCOMPARE(recorder->events.size() - before, reported.size());
    QCOMPARE(int(gimbalTelemetry.gimbalState), stateAfter);
}

void TestCommrt::unacceptableNameKeepsOpenPortAndStartsOver()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int traceBefore = int(sim->trace().size());

    link->setPortName(QString());
    link->connectCom();
    // Up to four runs are taken though three are expected, so that a second start-over, as in 17,
    // 18, 33, 17, is noticed. The 17 can only come from connecting again, since polling alone
    // sends 33.
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim->trace(), traceBefore).mid(0, 4),
                              (QList<int>{17, 18, 33}), kSettleTimeoutMs);
    QCOMPARE(sim->trace([](const QJsonObject &e) { return isEvent(e, "host-close"); }).size(), 0);
}

void TestCommrt::connectingAgainReplacesThePort()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    link->connectCom();
    // The count of 2 includes the opening by the first connectCom().
    QVERIFY2(sim->waitForTrace([](const QJsonObject &e) { return isEvent(e, "host-open"); },
                               kSettleTimeoutMs, 2), "the line was not opened a second time");
    // All codes since the start are compared: replacing the port must not report a loss between
    // the two connections.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->statuses(), (QList<int>{253, 253}), kSettleTimeoutMs);
    QList<QString> events;
    for (const QJsonObject &e : sim->trace()) {
        if (e.value("dir").toString() == "event")
            events.append(e.value("event").toString());
    }
    // The old port is closed before the new one is opened, so the link never holds the line twice.
    QCOMPARE(events, (QList<QString>{"host-open", "host-close", "host-open"}));
}

void TestCommrt::portThatWillNotOpenIsReported()
{
    QVERIFY(startSim());
    const QString absent = sim->filePath("no-such-port");
    link->setPortName(absent);
    link->connectCom();
    QTRY_COMPARE(recorder->events.size(), 1);
    const QString event = recorder->events.first();
    // After the colon comes the reason, which can differ from system to system, so only the
    // beginning of the text is compared.
    QVERIFY2(event.startsWith("open failed Cannot open " + absent + ": "), qPrintable(event));
    QVERIFY(!link->isConnected());

    // The user's disconnect still ends on "Disconnected".
    link->disconnectCom();
    QTRY_COMPARE(recorder->statuses(), QList<int>{255});
}

void TestCommrt::refreshPassesOnChangedNames()
{
    ports = {"/tmp/lumk4r-test-a"};
    // This first query sets the names that later refreshes are compared with, which is why the
    // first refresh below, with the same names, reports nothing.
    QCOMPARE(link->availablePortNames(), ports);

    // The same names, one replaced by another, one added, and the same again.
    link->refreshDevices();
    ports = {"/tmp/lumk4r-test-b"};
    link->refreshDevices();
    ports = {"/tmp/lumk4r-test-b", "/tmp/lumk4r-test-c"};
    link->refreshDevices();
    link->refreshDevices();

    // Four refreshes give two reports, each with the full new list and not just the names that
    // changed.
    QTRY_COMPARE(recorder->events,
                 (QStringList{"ports /tmp/lumk4r-test-b", "ports /tmp/lumk4r-test-b,/tmp/lumk4r-test-c"}));
}

void TestCommrt::stopEndsThreadWithinOneCycle()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    // Counted before stop(), so a request that goes out while the thread ends is part of the
    // difference checked below.
    const int sentBefore = int(sim->trace(isGimbalRx).size());
    link->stop();
    QVERIFY2(link->wait(Commrt::kStopWaitMs), "the link thread did not stop");
    // At most the request already built when stop() came; no further cycle.
    QTest::qWait(4 * Commrt::kPollIntervalMs);
    QVERIFY(int(sim->trace(isGimbalRx).size()) - sentBefore <= 1);
}

// Runs with a QCoreApplication: the event loop that the queued signals need, but no display. The
// moc file is included because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestCommrt)
#include "tst_commrt.moc"
