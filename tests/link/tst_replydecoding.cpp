// How the gimbal's replies land in the store: which parameter bytes each reply fills, and the
// scales of its live values.

#include "gimbalstore.h"
#include "linkframe.h"
#include "replydecoding.h"
#include "requestframe.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <set>

namespace {

// All bytes other than the two leading ones and the code at byte 12 stay zero, so a nonzero value
// that a test decodes comes from bytes the test wrote itself.
LinkFrame replyWithCode(quint8 code)
{
    LinkFrame f{};
    f[0] = 0x6F;
    f[1] = 0x80;
    f[12] = code;
    return f;
}

// Writes the low byte first: -15 is 0xFFF1, so offset gets 0xF1 and offset + 1 gets 0xFF.
void putInt16(LinkFrame &f, int offset, qint16 value)
{
    f[offset] = static_cast<quint8>(value & 0xFF);
    f[offset + 1] = static_cast<quint8>((value >> 8) & 0xFF);
}

// With a filler such as 0xEE, a byte that still holds it after a store call shows that the call
// left it alone.
GimbalParam filledParam(quint8 value)
{
    GimbalParam p;
    for (int i = 0; i < GimbalParam::kSize; ++i)
        p[i] = value;
    return p;
}

// The 25 parameter indices that reply 17 carries. They must stay the same as the keys of
// paramFromFrame in reply17FillsOnlyItsParameterBytes.
const std::set<int> kReply17ParamBytes = [] {
    std::set<int> s;
    for (int i = 0; i <= 18; ++i)
        s.insert(i);
    for (int i : {24, 25, 26, 32, 33, 34})
        s.insert(i);
    return s;
}();

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. The slots
// share no state, since each builds its own frames and targets.
class TestReplyDecoding : public QObject
{
    Q_OBJECT

private slots:
    void reply17ReturnsWhatRequest1Sent();
    void reply17FillsOnlyItsParameterBytes();
    void reply18FillsOnlyParameters35To46();
    void commonPartDecodesAttitudeWithItsScale_data();
    void commonPartDecodesAttitudeWithItsScale();
    void commonPartCarriesAcknowledgementStateProductAndVersion();
    void telemetryPage1DecodesWithItsScales_data();
    void telemetryPage1DecodesWithItsScales();
    void rcPositionKeepsOnlyItsLowByteAsSigned_data();
    void rcPositionKeepsOnlyItsLowByteAsSigned();
    void telemetryPage2DecodesScaledAndRawValues();
};

void TestReplyDecoding::reply17ReturnsWhatRequest1Sent()
{
    // The gimbal answers request 17 in the same byte positions that request 1 writes.
    auto *rng = QRandomGenerator::global();
    for (int round = 0; round < 20; ++round) {
        GimbalParam sent;
        for (int i = 0; i < GimbalParam::kSize; ++i)
            sent[i] = static_cast<quint8>(rng->bounded(256));
        // The request becomes a reply by overwriting only the leading bytes and the code, so the
        // parameter bytes stay where buildRequestFrame put them and storeParams1 has to undo that
        // layout.
        LinkFrame reply = buildRequestFrame(CommandNone, WriteParams1, sent);
        reply[0] = 0x6F;
        reply[1] = 0x80;
        reply[12] = ReplyParams1;

        // Starting from zero, a byte that storeParams1 misses can match only when the random value
        // is 0 too, which is unlikely to recur over twenty rounds.
        GimbalParam stored = filledParam(0);
        storeParams1(reply, stored);
        for (int i : kReply17ParamBytes)
            QCOMPARE(stored[i], sent[i]);
    }
}

void TestReplyDecoding::reply17FillsOnlyItsParameterBytes()
{
    LinkFrame reply = replyWithCode(ReplyParams1);
    // Each frame byte holds its own index, so a stored value names the byte it came from. The
    // values run from 13 to 61 and cannot be mistaken for 0xEE.
    for (int i = 13; i < 62; ++i)
        reply[i] = static_cast<quint8>(i);
    GimbalParam p = filledParam(0xEE);
    storeParams1(reply, p);

    // Parameter index to frame byte. The order is not a plain shift: frame byte 17 feeds nothing,
    // and bytes 30 to 32 go to parameters 32 to 34 before parameter 16 resumes at byte 33.
    // Parameter 19 has no entry, so it must keep 0xEE.
    const std::map<int, int> paramFromFrame = {
        {0, 13}, {1, 14}, {2, 15}, {3, 16}, {4, 18}, {5, 19}, {6, 20}, {7, 21}, {8, 22},
        {9, 23}, {10, 24}, {11, 25}, {12, 26}, {13, 27}, {14, 28}, {15, 29}, {16, 33}, {17, 34},
        {18, 35}, {24, 41}, {25, 42}, {26, 43}, {32, 30}, {33, 31}, {34, 32},
    };
    for (int i = 0; i < GimbalParam::kSize; ++i) {
        const auto it = paramFromFrame.find(i);
        const quint8 expected = it == paramFromFrame.end() ? 0xEE : static_cast<quint8>(it->second);
        QVERIFY2(p[i] == expected, qPrintable(QString("parameter byte %1 is %2, expected %3")
                                                  .arg(i).arg(p[i]).arg(expected)));
    }
}

void TestReplyDecoding::reply18FillsOnlyParameters35To46()
{
    LinkFrame reply = replyWithCode(ReplyParams2);
    // Byte 13 holds 200 and byte 24 holds 211, which are the values expected in parameters 35 and
    // 46.
    for (int i = 13; i < 62; ++i)
        reply[i] = static_cast<quint8>(200 + i - 13);
    GimbalParam p = filledParam(0xEE);
    storeParams2(reply, p);
    for (int i = 0; i < 35; ++i)
        QCOMPARE(p[i], quint8(0xEE));
    for (int i = 35; i < 47; ++i)
        QCOMPARE(p[i], quint8(200 + i - 35));
}

void TestReplyDecoding::commonPartDecodesAttitudeWithItsScale_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<float>("degrees");
    // Low byte first, D8 DC is 0xDCD8, or -9000 as a signed 16-bit number, and hundredths of a
    // degree make it -90. The next two rows are the ends of the signed range.
    QTest::newRow("D8 DC") << 0xD8 << 0xDC << -90.0f;
    QTest::newRow("FF 7F") << 0xFF << 0x7F << 327.67f;
    QTest::newRow("00 80") << 0x00 << 0x80 << -327.68f;
    QTest::newRow("01 00") << 0x01 << 0x00 << 0.01f;
    QTest::newRow("zero") << 0x00 << 0x00 << 0.0f;
}

void TestReplyDecoding::commonPartDecodesAttitudeWithItsScale()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(float, degrees);
    // The same two bytes are tried as roll, pitch and heading, each time with a fresh frame and
    // telemetry so that no result carries over.
    for (int offset : {6, 8, 10}) {
        LinkFrame reply = replyWithCode(ReplyTelemetry1);
        reply[offset] = static_cast<quint8>(low);
        reply[offset + 1] = static_cast<quint8>(high);
        GimbalTelemetry t{};
        storeCommonPart(decodeReplyHeader(reply), t);
        const float decoded = offset == 6 ? t.roll : offset == 8 ? t.pitch : t.heading;
        QCOMPARE(decoded, degrees);
    }
}

void TestReplyDecoding::commonPartCarriesAcknowledgementStateProductAndVersion()
{
    LinkFrame reply = replyWithCode(ReplyParams2);
    // 133 has its top bit set, so the check below fails if the header drops or masks that bit.
    reply[2] = 5 + 128;
    reply[3] = GimbalRunning;
    reply[4] = 27;
    reply[5] = 12;
    const ReplyHeader h = decodeReplyHeader(reply);
    QCOMPARE(h.acknowledgement, quint8(133));
    // Comparing with the number 2 also pins the value of GimbalRunning, as 18 below pins that of
    // ReplyParams2.
    QCOMPARE(h.gimbalState, quint8(2));
    QCOMPARE(h.productCode, quint8(27));
    QCOMPARE(h.firmwareVersion, quint8(12));
    QCOMPARE(h.replyCode, quint8(18));

    GimbalTelemetry t{};
    storeCommonPart(h, t);
    QCOMPARE(t.firmwareVersion, quint8(12));
}

void TestReplyDecoding::telemetryPage1DecodesWithItsScales_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("raw");
    QTest::addColumn<float>("value");
    // Acceleration and the extra values are in hundredths, the gyro values in tenths: 981 gives
    // 9.81, but -15 gives -1.5.
    QTest::newRow("accel X") << 32 << 981 << 9.81f;
    QTest::newRow("accel Y") << 34 << -200 << -2.0f;
    QTest::newRow("accel Z") << 36 << 1 << 0.01f;
    QTest::newRow("gyro X -15") << 38 << -15 << -1.5f;
    QTest::newRow("gyro Y") << 40 << 32767 << 3276.7f;
    QTest::newRow("gyro Z") << 42 << 7 << 0.7f;
    QTest::newRow("extra 1") << 44 << -1234 << -12.34f;
    QTest::newRow("extra 2") << 46 << 5 << 0.05f;
    QTest::newRow("extra 3") << 48 << 100 << 1.0f;
}

void TestReplyDecoding::telemetryPage1DecodesWithItsScales()
{
    QFETCH(int, offset);
    QFETCH(int, raw);
    QFETCH(float, value);
    LinkFrame reply = replyWithCode(ReplyTelemetry1);
    putInt16(reply, offset, static_cast<qint16>(raw));
    GimbalTelemetry t{};
    storeTelemetryPage1(reply, t);
    // Listed in frame order, two bytes per value from byte 32, because field is worked out from
    // the offset: 38 gives (38 - 32) / 2 = 3, which is gyro[0].
    const float all[9] = {t.accel[0], t.accel[1], t.accel[2], t.gyro[0], t.gyro[1],
                          t.gyro[2], t.extra33[0], t.extra33[1], t.extra33[2]};
    const int field = (offset - 32) / 2;
    // The other eight values must stay zero, which catches a value read from a neighbour's bytes.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(all[i], i == field ? value : 0.0f);
}

void TestReplyDecoding::rcPositionKeepsOnlyItsLowByteAsSigned_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("position");
    // 300 is 0x012C, whose low byte 0x2C is 44. In the same way 128 is 0x80, which reads as -128
    // in a signed byte.
    QTest::newRow("300 becomes 44") << 300 << 44;
    QTest::newRow("-100") << -100 << -100;
    QTest::newRow("127") << 127 << 127;
    QTest::newRow("128 becomes -128") << 128 << -128;
    QTest::newRow("0") << 0 << 0;
}

void TestReplyDecoding::rcPositionKeepsOnlyItsLowByteAsSigned()
{
    QFETCH(int, raw);
    QFETCH(int, position);
    for (int offset : {18, 20, 22}) {
        LinkFrame reply = replyWithCode(ReplyTelemetry1);
        putInt16(reply, offset, static_cast<qint16>(raw));
        GimbalTelemetry t{};
        storeTelemetryPage1(reply, t);
        const int decoded = offset == 18 ? t.rcTilt : offset == 20 ? t.rcMode : t.rcPan;
        QCOMPARE(decoded, position);
        // One of the three already equals position, so the sum matches only if the other two add
        // up to zero.
        QCOMPARE(int(t.rcTilt) + int(t.rcMode) + int(t.rcPan), position);
    }
}

void TestReplyDecoding::telemetryPage2DecodesScaledAndRawValues()
{
    LinkFrame reply = replyWithCode(ReplyTelemetry2);
    // The values on this page start at odd offsets. The first three are in tenths, so 1234 becomes
    // 123.4, and the last three must come through unscaled, even at both ends of the 16-bit range.
    putInt16(reply, 19, -15);
    putInt16(reply, 21, 1234);
    putInt16(reply, 23, 0);
    putInt16(reply, 25, -32768);
    putInt16(reply, 27, 42);
    putInt16(reply, 29, 32767);
    GimbalTelemetry t{};
    storeTelemetryPage2(reply, t);
    QCOMPARE(t.extra34Scaled[0], -1.5f);
    QCOMPARE(t.extra34Scaled[1], 123.4f);
    QCOMPARE(t.extra34Scaled[2], 0.0f);
    QCOMPARE(t.extra34Raw[0], qint16(-32768));
    QCOMPARE(t.extra34Raw[1], qint16(42));
    QCOMPARE(t.extra34Raw[2], qint16(32767));
}

// Runs without an application object, which suffices while no test needs an event loop.
QTEST_APPLESS_MAIN(TestReplyDecoding)
#include "tst_replydecoding.moc"
