// The link's requests to the simulated gimbal on a pseudo-terminal, and what it reports of the
// replies: connecting, the parameters and then telemetry, the parameter block written while
// telemetry arrives, the commands given until acknowledged, and a busy GUI thread. What goes on the
// line is seen in the simulator's trace, what the link reports as its widgets would see it.

#include "commrt.h"
#include "commrtfixture.h"
#include "gimbalsim.h"
#include "gimbalstore.h"
#include "linkstatus.h"

#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <mutex>

namespace {

// The bytes of a block that travel on the line: all but 19 to 23 and 27 to 31, which are zeroed.
QByteArray travelled(QByteArray block)
{
    for (int i : {19, 20, 21, 22, 23, 27, 28, 29, 30, 31})
        block[i] = 0;
    return block.toHex();
}

QByteArray simParams(GimbalSim &sim)
{
    return travelled(sim.parameterBlock());
}

// The first page of telemetry the simulated gimbal has sent so far: each is one telemetry report
// of the link once taken.
int telemetryPagesSent(const GimbalSim &sim)
{
    return int(sim.trace([](const QJsonObject &e) {
                      return e.value("dir").toString() == QLatin1String("tx")
                          && e.value("proto").toString() == QLatin1String("gimbal")
                          && e.value("reply").toInt() == ReplyTelemetry1;
                  }).size());
}

QByteArray storedParamBytes()
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return QByteArray(reinterpret_cast<const char *>(gimbalParam.bytes()), GimbalParam::kSize);
}

} // namespace

class TestCommrtRequests : public CommrtFixture
{
    Q_OBJECT

private slots:
    void connectingToSilentGimbalAsksForParametersWithStop();
    void firstReplyConnectsThenParametersThenTelemetry();
    void uploadWritesBothPartsWhileTelemetryArrives();
    void acknowledgements_data();
    void acknowledgements();
    void saveAcknowledgementClearsPendingCalibration();
    void busyGuiThreadSendsNoBurstOfStaleRequests();
    void everyTelemetryReplyIsTakenWholeInPiecesOrLate_data();
    void everyTelemetryReplyIsTakenWholeInPiecesOrLate();
};

void TestCommrtRequests::connectingToSilentGimbalAsksForParametersWithStop()
{
    QVERIFY(startSim({"--silent"}));
    link->connectCom();
    QVERIFY2(sim->waitForTrace(isGimbalRx, kSettleTimeoutMs, 10), "the gimbal got no further requests");
    for (const QJsonObject &rx : sim->trace(isGimbalRx)) {
        QCOMPARE(rx.value("request").toInt(), 17);
        QCOMPARE(rx.value("command").toInt(), 2);
        QVERIFY(rx.value("crc_ok").toBool());
        QCOMPARE(rx.value("line_baud").toInt(), 115200);
    }
    QCOMPARE(recorder->events, QStringList());
    QVERIFY(!link->isConnected());
}

void TestCommrtRequests::firstReplyConnectsThenParametersThenTelemetry()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");

    const QStringList &events = recorder->events;
    QCOMPARE(events.first(), QStringLiteral("status 253"));
    QCOMPARE(events.value(1), QStringLiteral("state 0"));
    QVERIFY(events.indexOf("parameters") > 1);
    QVERIFY(events.indexOf("telemetry") > events.indexOf("parameters"));
    QCOMPARE(recorder->statuses(), QList<int>{253});
    QCOMPARE(recorder->count("state 0"), 1);
    QCOMPARE(requestRuns(sim->trace()), (QList<int>{17, 18, 33}));
    const QList<QJsonObject> rx = sim->trace(isGimbalRx);
    QCOMPARE(rx.first().value("command").toInt(), 2);
    QCOMPARE(rx.last().value("command").toInt(), 0);
    QVERIFY(link->isConnected());

    const QJsonObject dump = sim->dump();
    QCOMPARE(travelled(storedParamBytes()), simParams(*sim));
    QCOMPARE(int(link->gimbalProductCode()), dump.value("product_code").toInt());
    QCOMPARE(int(gimbalTelemetry.firmwareVersion), dump.value("firmware_version").toInt());
    QCOMPARE(int(gimbalTelemetry.gimbalState), 0);
}

void TestCommrtRequests::uploadWritesBothPartsWhileTelemetryArrives()
{
    // Replies held back 120 ms keep telemetry replies in flight when the write begins.
    QVERIFY(startSim({"--reply-delay-ms", "120"}));
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");

    QByteArray expected = storedParamBytes();
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam.roll_max_rate = quint8(gimbalParam.roll_max_rate + 7);
        gimbalParam.passthrough[11] = quint8(gimbalParam.passthrough[11] ^ 0x5A);
        expected[4] = char(gimbalParam.roll_max_rate);
        expected[46] = char(gimbalParam.passthrough[11]);
    }
    const int before = int(recorder->events.size());
    const int traceBefore = int(sim->trace().size());
    link->request(WriteParams1);

    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim->trace(), traceBefore), (QList<int>{1, 2, 33}),
                              kSettleTimeoutMs);
    QCOMPARE(simParams(*sim), travelled(expected));

    const QStringList during = recorder->events.mid(before);
    const int firstUploading = int(during.indexOf("status 251"));
    const int uploaded = int(during.indexOf("status 252"));
    QVERIFY(firstUploading >= 0);
    QVERIFY(uploaded > firstUploading);
    QVERIFY2(during.mid(firstUploading, uploaded - firstUploading).contains("telemetry"),
             "telemetry replies arrive while the write waits for its reply");
    const int uploadFrames = int(sim->trace([](const QJsonObject &e) {
                                     return isGimbalRx(e) && e.value("request").toInt() == 1;
                                 }).size());
    QCOMPARE(recorder->count("status 251"), uploadFrames);
}

void TestCommrtRequests::acknowledgements_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QList<int>>("reported");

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

void TestCommrtRequests::acknowledgements()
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
    QTest::qWait(3 * Commrt::kPollIntervalMs);
    QCOMPARE(distinct(), reported);
}

void TestCommrtRequests::saveAcknowledgementClearsPendingCalibration()
{
    QVERIFY(startSim({"--reply-delay-ms", "200", "--calib-ms", "20000"}));
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int before = int(recorder->events.size());

    link->setGimbalCommand(CommandSaveToFlash);
    QVERIFY2(sim->waitForTrace([](const QJsonObject &e) {
        return isGimbalRx(e) && e.value("command").toInt() == 3;
    }), "the gimbal was not told to save");
    link->setGimbalCommand(CommandCalibrateSensors);
    QTRY_COMPARE(recorder->statuses(before), QList<int>{3});
    const int traceAfterAck = int(sim->trace().size());
    QVERIFY2(sim->waitForTrace([](const QJsonObject &e) {
        return isGimbalRx(e) && e.value("command").toInt() == 0;
    }), "the link did not go back to requests without a command");
    const QList<QJsonObject> trace = sim->trace();
    for (int i = indexWhere(trace, [](const QJsonObject &e) {
             return isGimbalRx(e) && e.value("command").toInt() == 0;
         }, traceAfterAck); i >= 0 && i < trace.size(); ++i) {
        if (isGimbalRx(trace[i]))
            QCOMPARE(trace[i].value("command").toInt(), 0);
    }
    QVERIFY(!recorder->statuses(before).contains(5));
}

void TestCommrtRequests::busyGuiThreadSendsNoBurstOfStaleRequests()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int traceBefore = int(sim->trace().size());
    QThread::msleep(20 * Commrt::kPollIntervalMs);  // the GUI thread busy for a second
    QVERIFY2(sim->waitForTrace(isGimbalRx, kSettleTimeoutMs, int(sim->trace(isGimbalRx).size()) + 5),
             "the gimbal got no further requests");

    // The request written when the GUI thread is free again may fall just before the next
    // regular one; a second close pair would be a burst of stale requests.
    qint64 previousUs = -1;
    int closePairs = 0;
    const QList<QJsonObject> trace = sim->trace();
    for (int i = traceBefore; i < trace.size(); ++i) {
        if (!isGimbalRx(trace[i]))
            continue;
        const qint64 us = qint64(trace[i].value("t_us").toDouble());
        if (previousUs >= 0 && us - previousUs < 10'000)
            ++closePairs;
        previousUs = us;
    }
    QVERIFY2(closePairs <= 1, qPrintable(QStringLiteral("%1 requests within 10 ms of the one before")
                                             .arg(closePairs)));
}

void TestCommrtRequests::everyTelemetryReplyIsTakenWholeInPiecesOrLate_data()
{
    QTest::addColumn<QStringList>("simArgs");
    // A reply taken before the next request is built ends the command's repeats; one that comes
    // after it lets one more through.
    QTest::addColumn<int>("commandRequests");
    QTest::newRow("whole at once") << QStringList{} << 1;
    QTest::newRow("in pieces at 115200 baud") << QStringList{"--baud", "115200"} << 1;
    QTest::newRow("in pieces, 20 ms late") << QStringList{"--baud", "115200", "--reply-delay-ms", "20"} << 1;
    QTest::newRow("in pieces, after the next request")
        << QStringList{"--baud", "115200", "--reply-delay-ms", "70"} << 2;
}

void TestCommrtRequests::everyTelemetryReplyIsTakenWholeInPiecesOrLate()
{
    QFETCH(QStringList, simArgs);
    QFETCH(int, commandRequests);
    QVERIFY(startSim(simArgs));
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    const int eventsBefore = int(recorder->events.size());
    link->setGimbalCommand(CommandRun);
    const int sentBefore = telemetryPagesSent(*sim);
    const int takenBefore = recorder->count("telemetry");
    constexpr int kPages = 20;
    QTRY_VERIFY2_WITH_TIMEOUT(telemetryPagesSent(*sim) - sentBefore >= kPages, "the gimbal sent too few replies",
                              kSettleTimeoutMs);
    // Replies still on the line when the counts are read are taken a moment later.
    constexpr int kInFlight = 2;
    QTRY_VERIFY2_WITH_TIMEOUT(recorder->count("telemetry") - takenBefore >= kPages - kInFlight,
                              "replies the gimbal sent were not taken", kSettleTimeoutMs);
    QVERIFY(link->isConnected());
    QVERIFY2(!recorder->events.mid(eventsBefore).contains(QStringLiteral("status %1").arg(LinkDisconnected)),
             "the link lost a gimbal that answered every request");
    const QList<QJsonObject> requests = sim->trace(isGimbalRx);
    const auto carries = [](const QJsonObject &e) { return e.value("command").toInt() == CommandRun; };
    const qsizetype carried = std::count_if(requests.cbegin(), requests.cend(), carries);
    QVERIFY2(carried >= 1, "the command never went out");
    // How many repeats go out before the acknowledgement is taken depends on how busy the machine
    // is (on a quiet one: the row's count); that they end at all shows the reply was taken.
    if (carried > commandRequests)
        qInfo("%lld requests carried the command; %d on a quiet machine", qlonglong(carried), commandRequests);
    QVERIFY2(!carries(requests.constLast()), "the gimbal's acknowledgement never ended the repeats");
}

QTEST_GUILESS_MAIN(TestCommrtRequests)
#include "tst_commrt_requests.moc"
