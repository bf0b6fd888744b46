// The link's CRC and the request frames the program sends to the gimbal.

#include "crc16.h"
#include "gimbalstore.h"
#include "linkframe.h"
#include "requestframe.h"

#include <QTest>

#include <map>
#include <set>

namespace {

// Checks the CRC against fixed values, then the 64-byte request frames built from a command, a
// code and a parameter block. The command sits in byte 2, the code in byte 12, the payload from
// byte 13 and the CRC in bytes 62 and 63. Blocks of one repeated value reveal bytes that should
// not have been copied, while a numbered block reveals where each byte came from. Most frame tests
// recompute the CRC with crc16 itself, so they lean on the fixed values checked first.
GimbalParam filledParam(quint8 value)
{
    GimbalParam p;
    for (int i = 0; i < GimbalParam::kSize; ++i)
        p[i] = value;
    return p;
}

// Each parameter byte holds 100 + its index, so a frame byte names the parameter it came from.
GimbalParam numberedParam()
{
    GimbalParam p;
    // Parameter 0 holds 100 and parameter 46 holds 146, so none of the bytes the tests look for
    // can be mistaken for an unused zero.
    for (int i = 0; i < GimbalParam::kSize; ++i)
        p[i] = static_cast<quint8>(100 + i);
    return p;
}

quint16 frameCrc(const LinkFrame &f)
{
    return static_cast<quint16>(f[kCrcHighByte] << 8 | f[kCrcLowByte]);
}

} // namespace

class TestLinkFrames : public QObject
{
    Q_OBJECT

private slots:
    void crcMatchesXmodemCheckValues_data();
    void crcMatchesXmodemCheckValues();
    void requestFrameCarriesHeaderCommandCodeAndCrc_data();
    void requestFrameCarriesHeaderCommandCodeAndCrc();
    void writeParams1FrameMapsParametersToTheirBytes();
    void writeParams1FrameKeepsUnusedBytesZeroWhateverTheBlockHolds_data();
    void writeParams1FrameKeepsUnusedBytesZeroWhateverTheBlockHolds();
    void writeParams1FrameNeverCarriesUntravelledParameters();
    void writeParams2FrameCarriesParameters35To46();
    void requestWithoutPayloadCarriesOnlyCommandAndCode_data();
    void requestWithoutPayloadCarriesOnlyCommandAndCode();
};

void TestLinkFrames::crcMatchesXmodemCheckValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("empty") << QByteArray() << 0x0000;
    QTest::newRow("check string") << QByteArray("123456789") << 0x31C3;
    // The register starts at zero and a zero byte leaves it there, so this gives the same result
    // as no data.
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0x0000;
    QTest::newRow("A") << QByteArray("A") << 0x58E5;
    QTest::newRow("0xFF") << QByteArray(1, '\xFF') << 0x1EF0;
    // A frame's length, and one byte either side of it.
    const auto counting = [](int length) {
        QByteArray bytes(length, '\0');
        for (int i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(i);
        return bytes;
    };
    QTest::newRow("0 to 61") << counting(62) << 0x6A75;
    QTest::newRow("0 to 60") << counting(61) << 0xE520;
    QTest::newRow("0 to 62") << counting(63) << 0x6F71;
    // Seven repeats make 63 digits, and the cut drops the last 9.
    QTest::newRow("62 digits") << QByteArray("123456789").repeated(7).left(62) << 0x7743;
    QTest::newRow("62 times 0xFF") << QByteArray(62, '\xFF') << 0xF154;
}

void TestLinkFrames::crcMatchesXmodemCheckValues()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    // The length is passed as a quint8, so a row must stay within 255 bytes; the longest here has
    // 63.
    QCOMPARE(crc16(reinterpret_cast<const quint8 *>(data.constData()), static_cast<quint8>(data.size())),
             static_cast<quint16>(crc));
}

void TestLinkFrames::requestFrameCarriesHeaderCommandCodeAndCrc_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("crcHigh");
    QTest::addColumn<int>("crcLow");
    // The CRC bytes are written out rather than computed, so these rows would catch a frame
    // builder and crc16 that agree on a wrong result.
    QTest::newRow("read params 1, no command") << 0 << 17 << 0x6E << 0x8E;
    QTest::newRow("read params 1, stop") << 2 << 17 << 0x08 << 0x31;
}

void TestLinkFrames::requestFrameCarriesHeaderCommandCodeAndCrc()
{
    QFETCH(int, command);
    QFETCH(int, code);
    QFETCH(int, crcHigh);
    QFETCH(int, crcLow);

    // Code 17 carries no parameters; the non-zero fill makes any that slipped in fail the zero
    // check below.
    const LinkFrame f = buildRequestFrame(static_cast<quint8>(command), static_cast<quint8>(code),
                                          filledParam(0x55));
    QCOMPARE(f[0], quint8(0x5D));
    QCOMPARE(f[1], quint8(0x6F));
    QCOMPARE(f[2], quint8(command));
    QCOMPARE(f[12], quint8(code));
    QCOMPARE(f[62], quint8(crcHigh));
    QCOMPARE(f[63], quint8(crcLow));
    for (int i = 3; i < 62; ++i) {
        if (i != 12)
            QCOMPARE(f[i], quint8(0));
    }
}

void TestLinkFrames::writeParams1FrameMapsParametersToTheirBytes()
{
    // frame byte -> parameter byte
    const std::map<int, int> expected = {
        {13, 0}, {14, 1}, {15, 2}, {16, 3}, {18, 4}, {19, 5}, {20, 6},
        {21, 7}, {22, 8}, {23, 9}, {24, 10}, {25, 11}, {26, 12}, {27, 13}, {28, 14}, {29, 15},
        {30, 32}, {31, 33}, {32, 34}, {33, 16}, {34, 17}, {35, 18}, {41, 24}, {42, 25}, {43, 26},
    };
    // A shifted or swapped byte shows up as the wrong number. Frame byte 30 must hold 132, from
    // parameter 32, while frame byte 33 goes back to 116, from parameter 16: the order in the
    // frame is not that of the block.
    const GimbalParam p = numberedParam();
    const LinkFrame f = buildRequestFrame(CommandNone, WriteParams1, p);
    QCOMPARE(f[12], quint8(1));
    for (const auto &[frameByte, paramByte] : expected)
        QCOMPARE(f[frameByte], p[paramByte]);
    QCOMPARE(frameCrc(f), crc16(f.data(), 62));
}

void TestLinkFrames::writeParams1FrameKeepsUnusedBytesZeroWhateverTheBlockHolds_data()
{
    QTest::addColumn<int>("fill");
    QTest::newRow("all 0xFF") << 0xFF;
    QTest::newRow("all 0x6F") << 0x6F;
    QTest::newRow("all 1") << 0x01;
}

void TestLinkFrames::writeParams1FrameKeepsUnusedBytesZeroWhateverTheBlockHolds()
{
    QFETCH(int, fill);
    const LinkFrame f = buildRequestFrame(CommandNone, WriteParams1, filledParam(static_cast<quint8>(fill)));
    // Byte 17 is a gap inside the payload; the loops add the gaps at 3 to 11, 36 to 40 and 44 to
    // 61. These 33 bytes, the 25 mapped ones, the header, command, code and CRC make up the 64.
    std::set<int> zero = {17};
    for (int i = 3; i <= 11; ++i)
        zero.insert(i);
    for (int i = 36; i <= 40; ++i)
        zero.insert(i);
    for (int i = 44; i <= 61; ++i)
        zero.insert(i);
    for (int i : zero)
        QVERIFY2(f[i] == 0, qPrintable(QString("frame byte %1 is %2").arg(i).arg(f[i])));
}

void TestLinkFrames::writeParams1FrameNeverCarriesUntravelledParameters()
{
    GimbalParam p = filledParam(0);
    // These indices, with those from 35 up, are the ones missing from the map of the first write
    // frame. The parameters that do travel stay zero, so a non-zero payload byte can only come
    // from one that must not.
    for (int i : {19, 20, 21, 22, 23, 27, 28, 29, 30, 31})
        p[i] = 0xA5;
    for (int i = 35; i < GimbalParam::kSize; ++i)
        p[i] = 0xA5;
    const LinkFrame f = buildRequestFrame(CommandNone, WriteParams1, p);
    // Starts after byte 12, which holds the write code and is not zero.
    for (int i = 13; i < 62; ++i)
        QCOMPARE(f[i], quint8(0));
}

void TestLinkFrames::writeParams2FrameCarriesParameters35To46()
{
    // Both write codes must report that they carry the block; the last test checks the opposite
    // for the codes without payload.
    QVERIFY(requestCarriesBlock(WriteParams1));
    QVERIFY(requestCarriesBlock(WriteParams2));
    const GimbalParam p = numberedParam();
    const LinkFrame f = buildRequestFrame(CommandRun, WriteParams2, p);
    QCOMPARE(f[2], quint8(1));
    QCOMPARE(f[12], quint8(2));
    // Frame bytes 13 to 24 hold parameters 35 to 46, so the first is 135 and the last 146.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(f[13 + i], p[35 + i]);
    for (int i = 25; i < 62; ++i)
        QCOMPARE(f[i], quint8(0));
    QCOMPARE(frameCrc(f), crc16(f.data(), 62));
}

void TestLinkFrames::requestWithoutPayloadCarriesOnlyCommandAndCode_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sentCode");
    QTest::newRow("read params 1") << 3 << 17 << 17;
    QTest::newRow("read params 2") << 3 << 18 << 18;
    QTest::newRow("read telemetry") << 3 << 33 << 33;
    // A code the builder does not know goes out as 0, whatever was asked. The rows include 3, just
    // above the write codes, and 34, just above the telemetry code.
    QTest::newRow("unknown 0") << 0 << 0 << 0;
    QTest::newRow("unknown 3") << 0 << 3 << 0;
    QTest::newRow("unknown 34") << 0 << 34 << 0;
    QTest::newRow("unknown 255") << 0 << 255 << 0;
}

void TestLinkFrames::requestWithoutPayloadCarriesOnlyCommandAndCode()
{
    QFETCH(int, command);
    QFETCH(int, code);
    QFETCH(int, sentCode);
    // The block is filled with non-zero numbers, so a payload copied for a read or unknown code
    // would show.
    const LinkFrame f = buildRequestFrame(static_cast<quint8>(command), static_cast<quint8>(code),
                                          numberedParam());
    QCOMPARE(f[0], quint8(0x5D));
    QCOMPARE(f[1], quint8(0x6F));
    QCOMPARE(f[2], quint8(command));
    QCOMPARE(f[12], quint8(sentCode));
    for (int i = 3; i < 62; ++i) {
        if (i != 12)
            QCOMPARE(f[i], quint8(0));
    }
    QCOMPARE(frameCrc(f), crc16(f.data(), 62));
    QVERIFY2(!requestCarriesBlock(quint8(code)), "a frame that carries none of the block is said to carry it");
}

QTEST_APPLESS_MAIN(TestLinkFrames)
#include "tst_linkframes.moc"
