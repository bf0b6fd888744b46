// The exchange cycle's decisions: which request follows which reply, what each acknowledgement
// reports and clears, and when the gimbal counts as lost.

#include "exchangecycle.h"
#include "gimbalstore.h"
#include "linkframe.h"
#include "requestframe.h"

#include <QTest>

namespace {

// Builds a reply as the cycle receives it: the header, one reply code, and an acknowledgement and
// gimbal state that default to 0. The other bytes stay 0 and no checksum is filled in, so a test
// that needs page data sets those bytes itself before calling take().
LinkFrame reply(quint8 code, quint8 ack = 0, quint8 state = 0)
{
    LinkFrame f{};
    f[0] = kReplyHeader0;
    f[1] = kReplyHeader1;
    f[kAcknowledgementByte] = ack;
    f[kGimbalStateByte] = state;
    // The same product code in each reply; the first-reply test expects 27 back in the outcome.
    f[kProductCodeByte] = 27;
    f[kReplyCodeByte] = code;
    return f;
}

// One cycle together with the parameter and telemetry stores it reads and fills. Tests give it
// replies through take() and look at the next request through nextCode(), nextCommand() or send(),
// which all build it with nextRequest() from the current parameters. Each test makes its own, so
// no pending command or count passes from one to another.
struct Fixture {
    ExchangeCycle cycle;
    GimbalParam param{};
    GimbalTelemetry telemetry{};

    // Starts from no state, so the state in the first reply counts as a change even when it is 0.
    Fixture() { telemetry.gimbalState = GimbalStateNone; }
    ExchangeCycle::ReplyOutcome take(const LinkFrame &f) { return cycle.takeReply(f, param, telemetry); }
    // Where a test gives the reply to a first write part, it has built that request before, here
    // or through send(), in the order the link would see.
    quint8 nextCode() const { return cycle.nextRequest(param)[kRequestCodeByte]; }
    // What the link puts on the line this cycle.
    LinkFrame send() const { return cycle.nextRequest(param); }
    // Connected, with the parameters read: the link polls telemetry.
    void connectAndRead()
    {
        cycle.beginConnection();
        // The acknowledgement matters: connecting leaves a stop pending, and without it the
        // requests that follow would still carry CommandStop.
        take(reply(ReplyParams1, CommandStop));
        take(reply(ReplyParams2));
    }
    quint8 nextCommand() const { return cycle.nextRequest(param)[kCommandByte]; }
};

} // namespace

// Drives the cycle by plain calls, without a port, a thread or a clock: time is expressed only as
// the number of requests counted. Qt Test runs the private slots in the order declared, and a slot
// with a _data partner runs once for each of its rows.
class TestExchangeCycle : public QObject
{
    Q_OBJECT

private slots:
    void connectAsksForParametersWithStop();
    void firstReplyConnectsClearsStopAndReportsState();
    void requestCodeFollowsTheCycle_data();
    void requestCodeFollowsTheCycle();
    void acknowledgements_data();
    void acknowledgements();
    void repliesReportWhatTheyCarry();
    void gimbalIsLostAtThe52ndUnansweredRequest();
    void silenceSinceTheConnectIsNoticedAfterASecondAndReportedOnceAtTheLossLimit();
    void replyBeforeTheNoticeKeepsItUnsaid();
    void gimbalThatAnsweredAndWentIsLostNotSilent();
    void silentGimbalIsNeverReportedLost();
    void endConnectionSendsNothingAndForgetsTheConnection();
    void portFailureLosesTheGimbalAtOnce();
    void parametersCountAsReadFromReply18UntilTheConnectionEnds();
    void commandAfterWriteWaitsForBothParts();
    void commandAfterWriteIsForgottenWithTheConnection();
    void writeAskedForWhileItsFirstPartIsOnTheLineIsSentWhole();
    void writeAskedForWhileTheSecondPartIsOnTheLineFollowsIt();
    void everyRequestIsTheFrameOfItsCommandCodeAndBlock();
};

// Beginning a connection only changes what is asked for. Until then the request code is 0;
// afterwards it is the first parameter page with a stop, and the link still does not count as
// connected, because that takes a reply.
void TestExchangeCycle::connectAsksForParametersWithStop()
{
    Fixture f;
    QCOMPARE(f.nextCode(), quint8(0));
    f.cycle.beginConnection();
    QCOMPARE(f.nextCode(), quint8(ReadParams1));
    QCOMPARE(f.nextCommand(), quint8(CommandStop));
    QVERIFY(!f.cycle.isConnected());
}

// One reply does several things at once: it connects, clears the pending stop, reports the gimbal
// state, stores the first parameter page and moves the request on to the second page.
void TestExchangeCycle::firstReplyConnectsClearsStopAndReportsState()
{
    Fixture f;
    f.cycle.beginConnection();
    LinkFrame r = reply(ReplyParams1, CommandStop, GimbalStopped);
    r[13] = 1;  // receiver type
    const auto outcome = f.take(r);
    QVERIFY(outcome.connectedNow);
    // A stop acknowledged is cleared but gives no status to report, hence 0.
    QCOMPARE(outcome.acknowledgedStatus, quint16(0));
    QVERIFY(outcome.stateChanged);
    QCOMPARE(outcome.gimbalState, quint8(GimbalStopped));
    QCOMPARE(outcome.productCode, quint8(27));
    QVERIFY(outcome.params1Stored);
    // Byte 13 of the frame is the first data byte of a page, so the first page puts it at the
    // start of the block.
    QCOMPARE(f.param[0], quint8(1));
    QCOMPARE(f.nextCode(), quint8(ReadParams2));
    QCOMPARE(f.nextCommand(), quint8(CommandNone));
    QVERIFY(f.cycle.isConnected());

    // The state is the same as in the first reply, so neither the connection nor the state may be
    // reported a second time.
    const auto second = f.take(reply(ReplyParams2, 0, GimbalStopped));
    QVERIFY(!second.connectedNow);
    QVERIFY(!second.stateChanged);
}

// Each step is an event followed by the request code it leaves: "c" connect, "rN" reply N,
// "qN" request(N).
void TestExchangeCycle::requestCodeFollowsTheCycle_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("codes");

    // A reply has the number of the request it answers: 17 leads to 18, and 18 to 33. From then on
    // both telemetry pages, 33 and 34, leave the request at 33.
    QTest::newRow("parameters are read, then telemetry polled")
        << QStringList{"c", "r17", "r18", "r33", "r34", "r33"} << QList<int>{17, 18, 33, 33, 33, 33};
    // Only the reply to the current request moves the cycle on. Here 33 and 18 arrive while 17 is
    // being asked for, so the request stays at 17 until reply 17 makes it 18.
    QTest::newRow("a late telemetry reply does not cut the parameter read short")
        << QStringList{"c", "r33", "r18", "r17"} << QList<int>{17, 17, 17, 18};
    QTest::newRow("a write goes out in two parts, then telemetry")
        << QStringList{"c", "r17", "r18", "q1", "r1", "r2"} << QList<int>{17, 18, 33, 1, 2, 33};
    // Telemetry and even a parameter page may arrive while the write's first part waits. The
    // request stays at 1 through 33, 34 and 18, and only reply 1 moves it to 2.
    QTest::newRow("telemetry arriving during a write leaves it current")
        << QStringList{"c", "r17", "r18", "q1", "r33", "r34", "r18", "r1"}
        << QList<int>{17, 18, 33, 1, 1, 1, 1, 2};
    // 99 and 0 stand for codes that answer no request of the cycle; the request stays at the 18
    // that reply 17 led to.
    QTest::newRow("an unknown reply changes nothing")
        << QStringList{"c", "r17", "r99", "r0"} << QList<int>{17, 18, 18, 18};
}

void TestExchangeCycle::requestCodeFollowsTheCycle()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, codes);
    // Both lists are walked with one index, so a row with a missing code must fail here and not
    // read past the end.
    QCOMPARE(steps.size(), codes.size());

    Fixture f;
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        // The number after the letter, so "r17" gives 17. For "c" nothing follows and the result
        // is 0, which that branch does not use.
        const quint8 value = quint8(step.mid(1).toUInt());
        if (step == "c")
            f.cycle.beginConnection();
        else if (step.startsWith('r'))
            f.take(reply(value));
        else
            f.cycle.requestTransfer(value);
        QVERIFY2(f.nextCode() == codes[i], qPrintable(QStringLiteral("after step %1 (%2): %3")
                                                         .arg(i).arg(step).arg(f.nextCode())));
    }
}

// Each row gives the command pending, the acknowledgement byte that arrives, the status reported
// (0 for none) and the command still pending afterwards. Codes 1 to 6 acknowledge a command, and
// 129 to 134 report its failure as 128 plus the command, so 132 is command 4 failed.
void TestExchangeCycle::acknowledgements_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("ack");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pendingAfter");

    // Success of run and stop clears the command without a report; their failures, 129 and 130
    // below, are reported.
    QTest::newRow("run, silently") << 1 << 1 << 0 << 0;
    QTest::newRow("stop, silently") << 2 << 2 << 0 << 0;
    QTest::newRow("save") << 3 << 3 << 3 << 0;
    QTest::newRow("angles") << 4 << 4 << 4 << 0;
    QTest::newRow("sensors") << 5 << 5 << 5 << 0;
    // Nothing is pending here, yet the acknowledgement is reported all the same.
    QTest::newRow("pause") << 0 << 6 << 6 << 0;
    QTest::newRow("run failed") << 1 << 129 << 129 << 0;
    QTest::newRow("stop failed") << 2 << 130 << 130 << 0;
    QTest::newRow("save failed") << 3 << 131 << 131 << 0;
    QTest::newRow("angles failed, alone") << 4 << 132 << 132 << 0;
    QTest::newRow("sensors failed") << 5 << 133 << 133 << 0;
    QTest::newRow("pause failed") << 0 << 134 << 134 << 0;
    // The acknowledgement need not match the pending command: a save acknowledged while 5 waits
    // clears the 5 and reports 3.
    QTest::newRow("save clears a pending sensor calibration") << 5 << 3 << 3 << 0;
    QTest::newRow("no acknowledgement keeps the command") << 5 << 0 << 0 << 5;
    // This row and the next three sit just outside the two ranges, at 7, 128 and 135, and at the
    // top of the byte, 255. None of them may report a status or clear the command.
    QTest::newRow("7 is no acknowledgement") << 3 << 7 << 0 << 3;
    QTest::newRow("128 is no acknowledgement") << 3 << 128 << 0 << 3;
    QTest::newRow("135 is no acknowledgement") << 3 << 135 << 0 << 3;
    QTest::newRow("255 is no acknowledgement") << 4 << 255 << 0 << 4;
}

void TestExchangeCycle::acknowledgements()
{
    QFETCH(int, pending);
    QFETCH(int, ack);
    QFETCH(int, status);
    QFETCH(int, pendingAfter);

    Fixture f;
    f.cycle.beginConnection();
    // Connects and has the stop acknowledged first, so that the command from the row is the only
    // one pending when its reply comes.
    f.take(reply(ReplyParams1, CommandStop));
    f.cycle.setGimbalCommand(quint8(pending));
    const auto outcome = f.take(reply(ReplyTelemetry1, quint8(ack)));
    QCOMPARE(int(outcome.acknowledgedStatus), status);
    QCOMPARE(int(f.nextCommand()), pendingAfter);
}

// Checks that each kind of reply sets only its own flags in the outcome, since these tell the link
// what to announce, and that page data reaches the right place in the stores.
void TestExchangeCycle::repliesReportWhatTheyCarry()
{
    Fixture f;
    f.cycle.beginConnection();
    f.take(reply(ReplyParams1));

    LinkFrame r18 = reply(ReplyParams2);
    r18[13] = 0xAB;
    const auto params = f.take(r18);
    QVERIFY(params.parametersChanged && !params.telemetryChanged && !params.uploaded);
    // The second page's data also begins at frame byte 13 but is stored from byte 35 of the block
    // on.
    QCOMPARE(f.param[35], quint8(0xAB));

    LinkFrame r33 = reply(ReplyTelemetry1);
    r33[18] = 100;  // RC tilt
    const auto telemetry = f.take(r33);
    QVERIFY(telemetry.telemetryChanged && !telemetry.parametersChanged);
    QCOMPARE(f.telemetry.rcTilt, qint8(100));

    const auto page2 = f.take(reply(ReplyTelemetry2));
    // The first telemetry page alone reports a change, so a pair of pages gives one report and not
    // two.
    QVERIFY(!page2.telemetryChanged && !page2.parametersChanged);

    f.cycle.requestTransfer(WriteParams1);
    f.send();
    const auto uploaded = f.take(reply(ReplyParamsWritten1));
    // The upload is reported with the reply to the first part; the reply to the second part
    // reports nothing.
    QVERIFY(uploaded.uploaded);
    const auto second = f.take(reply(ReplyParamsWritten2));
    QVERIFY(!second.uploaded && !second.parametersChanged);
}

// Walks through a loss and the return. A reply sets the count to zero, 51 unanswered requests are
// tolerated and the 52nd reports the loss once; later ones only say that it goes on.
void TestExchangeCycle::gimbalIsLostAtThe52ndUnansweredRequest()
{
    Fixture f;
    f.cycle.beginConnection();
    f.take(reply(ReplyParams1));
    f.take(reply(ReplyParams2));
    f.cycle.setGimbalCommand(CommandRun);
    QCOMPARE(f.nextCode(), quint8(ReadTelemetry));

    for (int sent = 1; sent <= 51; ++sent)
        QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::Counted);
    QCOMPARE(f.nextCode(), quint8(ReadTelemetry));
    QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::LostNow);
    QVERIFY(!f.cycle.isConnected());
    // The loss drops the pending run and goes back to the state after a connect: first parameter
    // page, with a stop.
    QCOMPARE(f.nextCode(), quint8(ReadParams1));
    QCOMPARE(f.nextCommand(), quint8(CommandStop));
    for (int more = 0; more < 5; ++more)
        QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::StillLost);

    // The gimbal comes back: connected again, from the parameter read on.
    f.cycle.setGimbalCommand(CommandRun);
    QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::StillLost);
    // A command given while the gimbal is lost does not replace the stop.
    QCOMPARE(f.nextCommand(), quint8(CommandStop));
    const auto back = f.take(reply(ReplyTelemetry1, CommandStop));
    QVERIFY(back.connectedNow);
    // Any reply connects again, but this telemetry page does not answer the parameter request, so
    // the read still starts from the first page.
    QCOMPARE(f.nextCode(), quint8(ReadParams1));
    // The count started again with that reply; otherwise this request would still be past the
    // limit.
    QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::Counted);
}

void TestExchangeCycle::silenceSinceTheConnectIsNoticedAfterASecondAndReportedOnceAtTheLossLimit()
{
    // A second of requests, at 50 ms each.
    constexpr int kNoticeAt = 20;
    Fixture f;
    // The second round shows that a new connect starts the count again and allows both reports
    // once more.
    for (int connect = 0; connect < 2; ++connect) {
        f.cycle.beginConnection();
        // With the limit at 50 this counts 51 requests. The 20th gives the early notice, 20 times
        // 50 ms being one second, and the others are merely counted; the 52nd, after the loop,
        // reports the silence.
        for (int sent = 1; sent <= ExchangeCycle::kMaxUnansweredRequests + 1; ++sent)
            QCOMPARE(f.cycle.countSentRequest(), sent == kNoticeAt ? ExchangeCycle::SendOutcome::NoAnswerYet
                                                                   : ExchangeCycle::SendOutcome::Counted);
        QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::SilentSinceConnect);
        for (int sent = 0; sent < 100; ++sent)
            QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::StillLost);
    }
}

void TestExchangeCycle::replyBeforeTheNoticeKeepsItUnsaid()
{
    Fixture f;
    f.cycle.beginConnection();
    // Ten requests stay below the 20 at which the notice would come.
    for (int sent = 0; sent < 10; ++sent)
        f.cycle.countSentRequest();
    f.take(reply(ReplyParams1));
    // Lost and silent for good afterwards: the loss is reported, never that nothing answered.
    for (int sent = 0; sent <= ExchangeCycle::kMaxUnansweredRequests; ++sent)
        QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::Counted);
    // The ten requests before the reply no longer count, or the loss would have come ten requests
    // earlier.
    QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::LostNow);
}

// Which of the two final reports comes depends on whether anything was heard since the connect:
// one reply is enough to make it a loss, and that too is reported once.
void TestExchangeCycle::gimbalThatAnsweredAndWentIsLostNotSilent()
{
    Fixture f;
    f.cycle.beginConnection();
    f.take(reply(ReplyParams1));
    for (int sent = 0; sent <= ExchangeCycle::kMaxUnansweredRequests; ++sent)
        QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::Counted);
    QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::LostNow);
    for (int sent = 0; sent < 100; ++sent)
        QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::StillLost);
}

// Goes far past the 52 requests of the limit. The gimbal was never connected, so it cannot be
// lost, and the link keeps asking for the first parameter page with a stop.
void TestExchangeCycle::silentGimbalIsNeverReportedLost()
{
    Fixture f;
    f.cycle.beginConnection();
    for (int sent = 0; sent < 200; ++sent)
        QVERIFY(f.cycle.countSentRequest() != ExchangeCycle::SendOutcome::LostNow);
    QCOMPARE(f.nextCode(), quint8(ReadParams1));
    QCOMPARE(f.nextCommand(), quint8(CommandStop));
}

// Ending the connection sets the request code to 0, but leaves the command that was pending in
// place.
void TestExchangeCycle::endConnectionSendsNothingAndForgetsTheConnection()
{
    Fixture f;
    f.cycle.beginConnection();
    f.take(reply(ReplyParams1));
    f.cycle.setGimbalCommand(CommandSaveToFlash);
    f.cycle.endConnection();
    QVERIFY(!f.cycle.isConnected());
    QCOMPARE(f.nextCode(), quint8(0));
    QCOMPARE(f.nextCommand(), quint8(CommandSaveToFlash));
    // A reply that still arrives does not move a disconnected link on to telemetry.
    f.take(reply(ReplyTelemetry1));
    QCOMPARE(f.nextCode(), quint8(0));
}

// declareLost() returns true only when it ends a connection that existed, so a caller can report
// the loss once: false before the connect, true after a reply, false again when repeated.
void TestExchangeCycle::portFailureLosesTheGimbalAtOnce()
{
    Fixture f;
    QVERIFY(!f.cycle.declareLost());
    f.cycle.beginConnection();
    f.take(reply(ReplyParams1));
    QVERIFY(f.cycle.declareLost());
    QVERIFY(!f.cycle.declareLost());
    QCOMPARE(f.nextCode(), quint8(ReadParams1));
    QCOMPARE(f.nextCommand(), quint8(CommandStop));
}

// The second page completes the read, so reply 18 sets the flag. parametersReadNow is true only
// for the reply that turns it on; a loss, an end or a new connect turns it off again.
void TestExchangeCycle::parametersCountAsReadFromReply18UntilTheConnectionEnds()
{
    Fixture f;
    f.cycle.beginConnection();
    QVERIFY(!f.cycle.parametersRead());
    QVERIFY(!f.take(reply(ReplyParams1, CommandStop)).parametersReadNow);
    QVERIFY(!f.cycle.parametersRead());
    QVERIFY(f.take(reply(ReplyParams2)).parametersReadNow);
    QVERIFY(f.cycle.parametersRead());
    // A later read changes the store again but is not the first.
    QVERIFY(!f.take(reply(ReplyParams2)).parametersReadNow);
    QVERIFY(f.cycle.parametersRead());

    // A loss: the gimbal is read afresh when it answers again.
    QVERIFY(f.cycle.declareLost());
    QVERIFY(!f.cycle.parametersRead());
    f.take(reply(ReplyParams1));
    QVERIFY(f.take(reply(ReplyParams2)).parametersReadNow);

    // The loss rule of unanswered requests.
    for (int i = 0; i <= ExchangeCycle::kMaxUnansweredRequests; ++i)
        f.cycle.countSentRequest();
    QCOMPARE(f.cycle.countSentRequest(), ExchangeCycle::SendOutcome::LostNow);
    QVERIFY(!f.cycle.parametersRead());

    f.take(reply(ReplyParams2));
    QVERIFY(f.cycle.parametersRead());
    f.cycle.endConnection();
    QVERIFY(!f.cycle.parametersRead());
    // A reply that arrives between two connections must not make the next one start with its
    // parameters taken as read.
    f.take(reply(ReplyParams2));
    f.cycle.beginConnection();
    QVERIFY(!f.cycle.parametersRead());
}

// The save is held back while the write is under way, and becomes the pending command only when
// the reply to the second part shows that the gimbal has the whole block. Sent earlier, it could
// save a half-written one.
void TestExchangeCycle::commandAfterWriteWaitsForBothParts()
{
    Fixture f;
    f.cycle.beginConnection();
    f.take(reply(ReplyParams1, CommandStop));
    f.take(reply(ReplyParams2));
    QCOMPARE(f.nextCode(), quint8(ReadTelemetry));

    f.cycle.requestTransferThenCommand(WriteParams1, CommandSaveToFlash);
    QCOMPARE(f.nextCode(), quint8(WriteParams1));
    QCOMPARE(f.nextCommand(), quint8(CommandNone));
    f.take(reply(ReplyParamsWritten1));
    QCOMPARE(f.nextCode(), quint8(WriteParams2));
    QCOMPARE(f.nextCommand(), quint8(CommandNone));
    f.take(reply(ReplyParamsWritten2));
    QCOMPARE(f.nextCode(), quint8(ReadTelemetry));
    QCOMPARE(f.nextCommand(), quint8(CommandSaveToFlash));
    const auto saved = f.take(reply(ReplyTelemetry1, CommandSaveToFlash));
    QCOMPARE(saved.acknowledgedStatus, quint16(CommandSaveToFlash));
    QCOMPARE(f.nextCommand(), quint8(CommandNone));
    // A later write carries no command of its own.
    f.cycle.requestTransfer(WriteParams1);
    f.send();
    f.take(reply(ReplyParamsWritten1));
    f.send();
    f.take(reply(ReplyParamsWritten2));
    QCOMPARE(f.nextCommand(), quint8(CommandNone));
}

// A save still waiting for its write must not attach itself to a write of a later connection. The
// three rounds end the first connection by a disconnect, by a loss, and by connecting again with
// neither.
void TestExchangeCycle::commandAfterWriteIsForgottenWithTheConnection()
{
    for (int ending = 0; ending < 3; ++ending) {
        Fixture f;
        f.cycle.beginConnection();
        f.take(reply(ReplyParams1, CommandStop));
        f.take(reply(ReplyParams2));
        f.cycle.requestTransferThenCommand(WriteParams1, CommandSaveToFlash);
        if (ending == 0)
            f.cycle.endConnection();
        else if (ending == 1)
            f.cycle.declareLost();
        f.cycle.beginConnection();
        f.take(reply(ReplyParams1, CommandStop));
        f.take(reply(ReplyParams2));
        f.cycle.requestTransfer(WriteParams1);
        QCOMPARE(f.send()[kRequestCodeByte], quint8(WriteParams1));
        f.take(reply(ReplyParamsWritten1));
        QCOMPARE(f.send()[kRequestCodeByte], quint8(WriteParams2));
        f.take(reply(ReplyParamsWritten2));
        // Reached after both parts of the new, plain write, the moment at which a leftover save
        // would come out.
        QVERIFY2(f.nextCommand() == CommandNone, qPrintable(QString("ending %1").arg(ending)));
    }
}

// A reply does not say which contents it answers, so a new write request has to cancel the reply
// still due. The first frame carries 1 and its reply is not counted; the second carries 2, and
// only its reply reports the upload and moves on to the second part.
void TestExchangeCycle::writeAskedForWhileItsFirstPartIsOnTheLineIsSentWhole()
{
    Fixture f;
    f.connectAndRead();
    f.param[0] = 1;
    f.cycle.requestTransfer(WriteParams1);
    const LinkFrame first = f.send();
    QCOMPARE(first, buildRequestFrame(CommandNone, WriteParams1, f.param));
    // An edit while that frame is on the line: its reply must not count for the new value.
    f.param[0] = 2;
    f.cycle.requestTransfer(WriteParams1);
    const auto olderTaken = f.take(reply(ReplyParamsWritten1));
    QVERIFY(!olderTaken.uploaded);
    const LinkFrame again = f.send();
    QCOMPARE(again, buildRequestFrame(CommandNone, WriteParams1, f.param));
    // Proves that the edit is really in the repeated frame, since the two would be equal if the
    // old one had been sent again.
    QVERIFY(again != first);
    const auto taken = f.take(reply(ReplyParamsWritten1));
    QVERIFY(taken.uploaded);
    QCOMPARE(f.send()[kRequestCodeByte], quint8(WriteParams2));
    f.take(reply(ReplyParamsWritten2));
    QCOMPARE(f.nextCode(), quint8(ReadTelemetry));
}

// Here the older write is one reply from its end. That reply must neither finish the new write nor
// release its save: the cycle starts again with the first part, and the save follows the second
// part's reply.
void TestExchangeCycle::writeAskedForWhileTheSecondPartIsOnTheLineFollowsIt()
{
    Fixture f;
    f.connectAndRead();
    f.cycle.requestTransfer(WriteParams1);
    f.send();
    f.take(reply(ReplyParamsWritten1));
    QCOMPARE(f.send()[kRequestCodeByte], quint8(WriteParams2));
    // Write Flash with an edit not yet sent, while the earlier write's second part is on the
    // line: the edit goes whole, and the save only once the gimbal holds it.
    f.param[3] = 9;
    f.cycle.requestTransferThenCommand(WriteParams1, CommandSaveToFlash);
    f.take(reply(ReplyParamsWritten2));
    const LinkFrame next = f.send();
    QCOMPARE(next, buildRequestFrame(CommandNone, WriteParams1, f.param));
    QVERIFY(f.take(reply(ReplyParamsWritten1)).uploaded);
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, WriteParams2, f.param));
    f.take(reply(ReplyParamsWritten2));
    QCOMPARE(f.nextCode(), quint8(ReadTelemetry));
    QCOMPARE(f.nextCommand(), quint8(CommandSaveToFlash));
}

void TestExchangeCycle::everyRequestIsTheFrameOfItsCommandCodeAndBlock()
{
    // Requests repeat from cycle to cycle; each must still be the whole frame, with its CRC, of
    // what the cycle asks for at that moment.
    Fixture f;
    f.cycle.beginConnection();
    QCOMPARE(f.send(), buildRequestFrame(CommandStop, ReadParams1, f.param));
    // The same frame again: without a reply nothing moves on, so the request is repeated
    // unchanged.
    QCOMPARE(f.send(), buildRequestFrame(CommandStop, ReadParams1, f.param));
    f.take(reply(ReplyParams1, CommandStop));
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, ReadParams2, f.param));
    f.take(reply(ReplyParams2));
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, ReadTelemetry, f.param));
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, ReadTelemetry, f.param));
    f.cycle.setGimbalCommand(CommandRun);
    QCOMPARE(f.send(), buildRequestFrame(CommandRun, ReadTelemetry, f.param));
    f.take(reply(ReplyTelemetry1, CommandRun));
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, ReadTelemetry, f.param));

    f.param.roll_max_rate = 40;
    f.cycle.requestTransfer(WriteParams1);
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, WriteParams1, f.param));
    // Command and code stay the same and only the block differs, so a frame kept from the cycle
    // before would still carry 40.
    f.param.roll_max_rate = 41;
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, WriteParams1, f.param));
    f.take(reply(ReplyParamsWritten1));
    // The first byte of passthrough is byte 35 of the block, where the second part begins, so this
    // edit shows in that part's frame.
    f.param.passthrough[0] = 7;
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, WriteParams2, f.param));
    f.take(reply(ReplyParamsWritten2));
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, ReadTelemetry, f.param));

    f.cycle.endConnection();
    // After the end a frame is still built, with code 0 and, as nothing is pending, no command.
    QCOMPARE(f.send(), buildRequestFrame(CommandNone, 0, f.param));
    f.cycle.beginConnection();
    QCOMPARE(f.send(), buildRequestFrame(CommandStop, ReadParams1, f.param));
}

// Runs without an application object, which suits tests that need no event loop.
QTEST_APPLESS_MAIN(TestExchangeCycle)
#include "tst_exchangecycle.moc"
