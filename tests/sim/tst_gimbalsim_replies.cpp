// The simulated gimbal seen from the line, answering the program's requests: raw bytes written to
// its pseudo-terminal and the reply that comes back, carrying the factory block, the parameters
// written before, the telemetry of a gimbal standing on a desk whose motors level the camera once
// running, and the product code and firmware version it is told to report. A request with a bad
// CRC gets no reply.

#include "gimbalsimfixture.h"
#include "replydecoding.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

// The motors level a sagging camera within a second or two.
constexpr int kLevelTimeoutMs = 5000;

}  // namespace

// Each test starts its own simulator, so parameters written or codes set in one are back at their
// defaults in the next.
class TestGimbalSimReplies : public QObject
{
    Q_OBJECT

private slots:
    void goldenRequestsAreAnswered_data();
    void goldenRequestsAreAnswered();
    void writtenParametersAreReadBack();
    void badRequestCrcGetsNoReply();
    void telemetryLooksLikeAGimbalOnADesk();
    void productCodeAndFirmwareVersionAreSettable();
};

void TestGimbalSimReplies::goldenRequestsAreAnswered_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("ack");
    // A request is 64 bytes: two start bytes, the command at offset 2, the reply wanted at offset
    // 12 and the CRC in the last two. The body here has 2 + 10 + 1 + 49 = 62. The frames are
    // spelled out instead of built by request(), so a change in that helper cannot alter them.
    const QByteArray body = QByteArray("\x5D\x6F", 2) + QByteArray(10, '\0') + char(0x11) + QByteArray(49, '\0');
    QTest::newRow("no command") << body + QByteArray::fromHex("6e8e") << 0;
    QByteArray stop = body;
    // The command byte is covered by the CRC, so changing it needs the other CRC literal below:
    // 0831 in place of 6e8e.
    stop[2] = 2;
    QTest::newRow("stop") << stop + QByteArray::fromHex("0831") << 2;
}

void TestGimbalSimReplies::goldenRequestsAreAnswered()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, ack);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));

    const auto reply = exchange(tty, frame);
    // A failed check returns from the test, so this one must come before the reply is
    // dereferenced.
    QVERIFY2(reply, "no intact reply");
    const ReplyHeader header = decodeReplyHeader(*reply);
    QCOMPARE(header.replyCode, quint8(ReplyParams1));
    QCOMPARE(int(header.acknowledgement), ack);
    QCOMPARE(int(header.gimbalState), 0);
    QCOMPARE(int(header.productCode), 27);
    QCOMPARE(int(header.firmwareVersion), 12);
    GimbalParam param{};
    storeParams1(*reply, param);
    // Only the positions in kParams1Layout travel in this reply; the rest of param stays zero and
    // is not compared. The quint8 cast matters where char is signed: a factory byte of 0xFF would
    // otherwise compare as -1 against 255.
    for (const ParamPosition &p : kParams1Layout)
        QCOMPARE(int(param[p.paramByte]), int(quint8(factoryBlock()[p.paramByte])));
}

void TestGimbalSimReplies::writtenParametersAreReadBack()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    GimbalParam written{};
    const QByteArray random = randomBytes(GimbalParam::kSize, 7);
    for (int i = 0; i < GimbalParam::kSize; ++i)
        written[i] = quint8(random[i]);

    // The block is written in two parts, each confirmed by a reply code of its own, and both must
    // be in before the reading starts.
    auto reply = exchange(tty, request(0, WriteParams1, written));
    QVERIFY(reply);
    QCOMPARE(decodeReplyHeader(*reply).replyCode, quint8(ReplyParamsWritten1));
    reply = exchange(tty, request(0, WriteParams2, written));
    QVERIFY(reply);
    QCOMPARE(decodeReplyHeader(*reply).replyCode, quint8(ReplyParamsWritten2));

    // Both replies are stored into this one block, each filling its own positions.
    GimbalParam read{};
    reply = exchange(tty, request(0, ReadParams1));
    QVERIFY(reply);
    storeParams1(*reply, read);
    reply = exchange(tty, request(0, ReadParams2));
    QVERIFY(reply);
    QCOMPARE(decodeReplyHeader(*reply).replyCode, quint8(ReplyParams2));
    storeParams2(*reply, read);

    // What travels comes back; bytes that never travel keep the gimbal's own values.
    QByteArray expected = factoryBlock();
    for (const ParamPosition &p : kParams1Layout)
        expected[p.paramByte] = char(written[p.paramByte]);
    for (int i = kParams2ParamByte; i < GimbalParam::kSize; ++i)
        expected[i] = char(written[i]);
    // The dump shows the simulator's whole block, including bytes that no reply carries, so a
    // write that spilled into one of those is caught here.
    QCOMPARE(sim.dump().value("params").toString(), QString::fromLatin1(expected.toHex()));
    for (const ParamPosition &p : kParams1Layout)
        QCOMPARE(read[p.paramByte], written[p.paramByte]);
    for (int i = kParams2ParamByte; i < GimbalParam::kSize; ++i)
        QCOMPARE(read[i], written[i]);
}

void TestGimbalSimReplies::badRequestCrcGetsNoReply()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    // The request asks the motors to run so that acting on it would leave a mark: the state
    // checked below would no longer be 0.
    QByteArray frame = request(CommandRun, ReadTelemetry);
    // Byte 63 is the last of the frame and part of its CRC, so the contents stay intact and just
    // the check fails.
    frame[63] = char(frame[63] ^ 1);
    QVERIFY(tty.write(frame));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    QCOMPARE(sim.dump().value("state").toInt(), 0);
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
}

void TestGimbalSimReplies::telemetryLooksLikeAGimbalOnADesk()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));

    QSet<int> tiltPositions;
    int page2 = 0;
    // NAN marks that there is no earlier roll yet. Compared directly it would fail the first pass,
    // as no comparison with NAN is true.
    float lastRoll = NAN;
    for (int i = 0; i < 40; ++i) {
        const auto reply = exchange(tty, request(0, ReadTelemetry));
        QVERIFY(reply);
        const ReplyHeader header = decodeReplyHeader(*reply);
        QCOMPARE(int(header.gimbalState), int(GimbalStopped));
        if (!std::isnan(lastRoll))
            QVERIFY2(std::abs(header.roll - lastRoll) < 2.0f, "attitude jumps");
        lastRoll = header.roll;
        // Telemetry comes in two pages, and a page 2 reply is only counted. Its roll has been
        // checked and stored above, because the header is in both.
        if (header.replyCode == ReplyTelemetry2) {
            ++page2;
            continue;
        }
        QCOMPARE(header.replyCode, quint8(ReplyTelemetry1));
        GimbalTelemetry t{};
        storeTelemetryPage1(*reply, t);
        // The length of the acceleration vector is gravity, about 9.8, however the camera hangs; a
        // tilt only spreads it differently over the three axes.
        const double g = std::sqrt(t.accel[0] * t.accel[0] + t.accel[1] * t.accel[1] + t.accel[2] * t.accel[2]);
        QVERIFY2(g > 9.3 && g < 10.3, qPrintable(QString::number(g)));
        for (const float rate : t.gyro)
            QVERIFY2(std::abs(rate) < 5.0f, qPrintable(QString::number(rate)));
        for (const int rc : {int(t.rcTilt), int(t.rcMode), int(t.rcPan)})
            QVERIFY2(rc >= -100 && rc <= 100, qPrintable(QString::number(rc)));
        tiltPositions.insert(t.rcTilt);
        // The pause gives the RC tilt time to move. With two replies of page 2, the other 38
        // passes spread the samples over at least 570 ms.
        QTest::qWait(15);
    }
    QVERIFY2(page2 >= 2, qPrintable(QString::number(page2)));
    QVERIFY2(tiltPositions.size() > 3, "the RC tilt input does not sweep");

    // Switched on, the motors bring the sagging camera level within a second or two.
    auto reply = exchange(tty, request(CommandRun, ReadTelemetry));
    QVERIFY(reply);
    QVERIFY2(decodeReplyHeader(*reply).pitch < -10.0f, "the camera should sag while stopped");
    float pitch = decodeReplyHeader(*reply).pitch;
    QElapsedTimer clock;
    clock.start();
    // The polls carry command 0, yet every reply must report the running state: one run command is
    // enough and a request without a command does not cancel it. The loop ends on a level camera
    // or on the time limit, and the check after it tells which.
    do {
        QTest::qWait(20);
        reply = exchange(tty, request(0, ReadTelemetry));
        QVERIFY(reply);
        QCOMPARE(int(decodeReplyHeader(*reply).gimbalState), int(GimbalRunning));
        pitch = decodeReplyHeader(*reply).pitch;
    } while (std::abs(pitch) >= 2.0f && clock.elapsed() < kLevelTimeoutMs);
    QVERIFY2(std::abs(pitch) < 2.0f, qPrintable(QString("the running motors did not level the camera: tilt %1")
                                                     .arg(pitch)));
}

void TestGimbalSimReplies::productCodeAndFirmwareVersionAreSettable()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--product-code", "31", "--firmware-version", "25"}));
    auto reply = exchange(tty, request(0, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).productCode), 31);
    QCOMPARE(int(decodeReplyHeader(*reply).firmwareVersion), 25);

    // Unlike the start options, this changes the code of a simulator already running. The next
    // reply is a parameter page, not telemetry, and its header must carry the new code too.
    QCOMPARE(sim.control("set product-code 40"), QStringLiteral("ok"));
    reply = exchange(tty, request(0, ReadParams2));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).productCode), 40);
}

QTEST_GUILESS_MAIN(TestGimbalSimReplies)
#include "tst_gimbalsim_replies.moc"
